/*
 * Feeds texts of every shape to ToNarrow and to the two evaluators that read its buffer, and
 * checks that a text is either converted in full or refused, with nothing left behind it. ToNarrow
 * hands out one shared buffer, so each call overwrites the text of the call before, and the
 * evaluators may rewrite it in place. The tests therefore convert a text anew before each
 * evaluation and scan the rest of the buffer for bytes that are not NUL. Fixed cases cover the
 * length limit, surrogates and short texts owned by the caller; seeded random texts cover the
 * rest.
 */
#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/tonarrow.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const NumberLocale English{".", ","};
// English with its two separators exchanged, so a text such as "1.5" or "1,5" means something else
// under each of the two.
const NumberLocale Comma{",", "."};

const QString EAcute = QString::fromUtf8("\u00e9");       // 2 bytes
const QString Euro = QString::fromUtf8("\u20ac");         // 3 bytes
const QString Grinning = QString::fromUtf8("\U0001F600"); // 4 bytes, two UTF-16 units

// What the buffer must hold: UTF-8 up to the first U+0000, a lone surrogate becoming U+FFFD.
QByteArray ExpectedNarrow(const QString& text) {
    QString valid;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Both units of a proper pair are taken in one step. The size test comes first, so a high
        // surrogate at the very end is not compared with a unit past the text and falls through to
        // the replacement below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            valid += c;
            valid += text[++i];
        } else if (c.isSurrogate()) {
            valid += QChar(0xFFFD);
        } else {
            valid += c;
        }
    }
    QByteArray bytes = valid.toUtf8();
    // The cut is made after the conversion: in UTF-8 a zero byte stands for U+0000 and for no
    // other character, so the first one found is the end of the text.
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

// The first position from `from` on that is not NUL, or NarrowBufferSize.
std::size_t FirstNonNul(const char* buffer, std::size_t from) {
    // The pointer must be the start of a buffer of NarrowBufferSize bytes, as ToNarrow returns it;
    // a shorter text of the caller's own would be read past its end.
    const char* end = buffer + NarrowBufferSize;
    return static_cast<std::size_t>(
        std::find_if(buffer + from, end, [](char c) { return c != '\0'; }) - buffer);
}

// --- ToNarrow ---------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    QString text;
    bool fits;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ToNarrowLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ToNarrowLimit, CountsBytes) {
    const LimitCase& c = GetParam();
    if (c.fits) {
        const char* s = ToNarrow(c.text);
        const QByteArray expected = c.text.toUtf8();
        ASSERT_EQ(std::strlen(s), static_cast<std::size_t>(expected.size()));
        EXPECT_EQ(std::memcmp(s, expected.constData(), expected.size()), 0);
        EXPECT_EQ(FirstNonNul(s, expected.size()), NarrowBufferSize);
    } else {
        // Caught by hand because the message is checked too. An exception of another type leaves
        // the test body and GoogleTest reports it as a failure.
        try {
            ToNarrow(c.text);
            FAIL() << "accepted";
        } catch (const TextTooLongError& e) {
            EXPECT_STREQ(e.what(), "The text is too long to evaluate.");
        }
    }
}

// The limit counts UTF-8 bytes and not characters: 5999 two-byte letters and one "A" make 11999
// bytes and fit, while 3000 four-byte characters, only 6000 UTF-16 units, make 12000 and do not.
const LimitCase LimitCases[] = {
    {"Ascii11999", QString(11999, 'A'), true},
    {"Ascii12000", QString(12000, 'A'), false},
    {"TwoByte11999", EAcute.repeated(5999) + "A", true},
    {"TwoByte12000", EAcute.repeated(6000), false},
    {"ThreeByte11999", Euro.repeated(3999) + "AB", true},
    {"ThreeByte12000", Euro.repeated(4000), false},
    {"FourByte11999", Grinning.repeated(2999) + "ABC", true},
    {"FourByte12000", Grinning.repeated(3000), false},
};

INSTANTIATE_TEST_SUITE_P(Table, ToNarrowLimit, ::testing::ValuesIn(LimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToNarrow, RefusalLeavesThePreviousTextAlone) {
    const char* s = ToNarrow("A*2");
    // The length has to be known before the first byte is written, or the pointer from the earlier
    // call would show a part of the refused text.
    EXPECT_THROW(ToNarrow(QString(20000, 'B')), TextTooLongError);
    EXPECT_STREQ(s, "A*2");
    EXPECT_EQ(FirstNonNul(s, 3), NarrowBufferSize);
}

TEST(ToNarrow, ShorterTextReadsNulOverTheOldLength) {
    ToNarrow(QString(11999, 'A'));
    char* s = ToNarrow("B");
    EXPECT_STREQ(s, "B");
    EXPECT_EQ(FirstNonNul(s, 1), NarrowBufferSize);

    // A number pair leaves a stale character behind the moved terminator.
    s = ToNarrow("A*1234");
    // The evaluator works in the buffer itself: it takes "A*" off and moves "1234" to the front.
    // The next conversion must therefore clear beyond the first NUL it meets.
    EvaluateRelationship(s, English);
    ASSERT_STREQ(s, "1234");
    s = ToNarrow("n");
    EXPECT_STREQ(s, "n");
    EXPECT_EQ(FirstNonNul(s, 1), NarrowBufferSize);
}

TEST(ToNarrow, NulEndsTheTextAndLoneSurrogatesAreReplaced) {
    QString withNul = QStringLiteral("A*");
    withNul += QChar(0);
    withNul += QStringLiteral("B");
    const char* s = ToNarrow(withNul);
    EXPECT_STREQ(s, "A*");
    EXPECT_EQ(FirstNonNul(s, 2), NarrowBufferSize);

    QString lone = QStringLiteral("A");
    // A low surrogate before a high one is no pair, so each becomes its own U+FFFD, the three
    // bytes EF BF BD.
    lone += QChar(0xDC00);
    lone += QChar(0xD800);
    EXPECT_STREQ(ToNarrow(lone), "A\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_STREQ(ToNarrow(Grinning), "\xF0\x9F\x98\x80");
}

// --- A caller's own text with nothing past its terminator ---------------------------------

std::unique_ptr<char[]> ExactCopy(const std::string& text) {
    // The block is exactly the text and its terminator, so that a read one byte further leaves the
    // allocation, where a memory checker can report it.
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

TEST(CallerBuffer, ShortTextsStayInsideTheirBytes) {
    LetterStore store;
    const ActiveLetterStore letters(store);
    LetterValues[0] = MAC().AddReal(2);
    // An empty relationship is worth 0, but an empty order formula, the last check below, is an
    // error. "A*" lacks the operand after its operator and fails as well.
    EXPECT_EQ(EvaluateRelationship(ExactCopy("").get(), English).Harmonic(1).Re(), 0);
    EXPECT_EQ(EvaluateRelationship(ExactCopy("A").get(), English).Harmonic(1).Re(), 2);
    EXPECT_EQ(EvaluateRelationship(ExactCopy("A*3").get(), English).Harmonic(1).Re(), 6);
    EXPECT_THROW(EvaluateRelationship(ExactCopy("A*").get(), English), ConversionError);
    // "n" reads CurrentOrder, so 3 gives "n" = 3 and "n*2" = 6.
    CurrentOrder = 3;
    EXPECT_EQ(EvaluateOrderFormula(ExactCopy("n").get(), English), 3);
    EXPECT_EQ(EvaluateOrderFormula(ExactCopy("7").get(), English), 7);
    EXPECT_EQ(EvaluateOrderFormula(ExactCopy("n*2").get(), English), 6);
    EXPECT_THROW(EvaluateOrderFormula(ExactCopy("").get(), English), ConversionError);
}

// --- Random texts ------------------------------------------------------------------------

class RandomText {
public:
    explicit RandomText(unsigned seed) : engine_(seed) {}

    QString Next() {
        // About one text in twenty is long. The length counts appended characters, so a long text
        // with many multi-byte ones can exceed the byte limit and exercise the refusal.
        const int kind = Uniform(0, 19);
        const int length = kind == 0 ? Uniform(41, 11999) : Uniform(0, 40);
        QString text;
        for (int i = 0; i < length; ++i) {
            AppendOne(text);
        }
        return text;
    }

private:
    // Both bounds are included. The engine's sequence is fixed by the C++ standard but the
    // distribution's is not, so the same seed can give other texts with another standard library.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

    void AppendOne(QString& text) {
        static const char* const Pools[] = {
            "ABCDEFGHIJKLMOan", // operands
            "*+-/",             // operators
            "0123456789",       // digits
            ".,eE",             // separators and exponents
            " ^PZbxz",          // blanks and characters that are neither
        };
        // Picks 0 to 7 choose a pool by remainder, which makes operands, operators and digits
        // twice as likely as the last two pools. The other two picks in ten give characters from
        // outside the pools.
        const int pick = Uniform(0, 9);
        if (pick < 8) {
            const char* pool = Pools[pick % 5];
            text += QChar(pool[Uniform(0, static_cast<int>(std::strlen(pool)) - 1)]);
        } else if (Uniform(0, 1) == 0) {
            text += QChar(static_cast<char16_t>(Uniform(0x80, 0xFF))); // high bytes in UTF-8
        } else if (Uniform(0, 3) == 0) {
            const char32_t astral = static_cast<char32_t>(Uniform(0x10000, 0x10FFFF));
            text += QString::fromUcs4(&astral, 1);
        } else {
            // Any unit at all: NUL, lone surrogates, private use...
            text += QChar(static_cast<char16_t>(Uniform(0, 0xFFFF)));
        }
    }

    std::mt19937 engine_;
};

TEST(RandomTexts, EvaluateOrFailWithAConversionErrorOnly) {
    LetterStore store;
    const ActiveLetterStore letters(store);
    for (int k = 0; k < LetterCount; ++k) {
        // Letter k holds k + 1 + 0.5k, that is 1, 2.5, 4 and so on: all differ and none is zero.
        LetterValues[k] = MAC().AddReal(k + 1).Add(MAC().AddReal(0.5).MultiplyReal(k));
    }
    // Each of these four is 11999 bytes long, the most that fits, for example 2 + 5998 + 1 + 5998
    // in the last one.
    std::vector<QString> texts = {
        "A*" + QString(11997, '1'), // too large for a double
        "A*0." + QString(11995, '0'),
        "n-" + QString(11997, '9'),
        "n*" + QString(5998, '2') + "e" + QString(5998, '0'),
    };
    RandomText random(20240611u);
    for (int i = 0; i < 3000; ++i) {
        texts.push_back(random.Next());
    }

    int index = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(testing::Message() << "text " << index);
        const NumberLocale& locale = index % 3 == 0 ? Comma : English;
        CurrentOrder = 1 + index % 50;
        // Advanced before the length check, so a refused text still moves the locale and the order
        // on for the next one.
        ++index;

        const QByteArray expected = ExpectedNarrow(text);
        if (expected.size() >= static_cast<qsizetype>(NarrowBufferSize)) {
            EXPECT_THROW(ToNarrow(text), TextTooLongError);
            continue;
        }
        const auto length = static_cast<std::size_t>(expected.size());
        char* s = ToNarrow(text);
        ASSERT_EQ(std::strlen(s), length);
        ASSERT_EQ(std::memcmp(s, expected.constData(), length), 0);
        ASSERT_EQ(FirstNonNul(s, length), NarrowBufferSize);

        // A ConversionError is an accepted outcome for a random text; another exception escapes
        // the loop and fails the test.
        try {
            EvaluateRelationship(s, locale);
        } catch (const ConversionError&) {
        }
        ASSERT_EQ(FirstNonNul(s, length), NarrowBufferSize); // nothing written past the text

        // Converted again because the first evaluation may have rewritten the buffer, even when it
        // ended in an exception.
        s = ToNarrow(text);
        try {
            EvaluateOrderFormula(s, locale);
        } catch (const ConversionError&) {
        }
        ASSERT_EQ(FirstNonNul(s, length), NarrowBufferSize);
    }
}

} // namespace
