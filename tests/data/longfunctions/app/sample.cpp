// A sample for tools/longfunctions.py: one function over the limit, one at it, and braces in
// places that are no code.
#include <string>

namespace {

// Three braces open and none closes. A count that took the string for code would stay three levels
// too deep for the rest of the file.
const char* const Braces = "{{{ not code";
// The same trap in single quotes, which a tool must skip separately from strings.
const char Open = '{';

} // namespace

// Two methods with bodies of equal length that differ in the lines of their signatures, which
// alone puts one at the limit and the other over it. Adding, removing or reflowing a line in
// either changes what the sample shows.
class Sample {
public:
    // Signature, 58 lines of body, closing brace: 60 lines, at the limit.
    int JustRight() const {
        // This line, 56 additions from 0 to 55 and the return make the 58 lines of the body.
        int total = 0;
        total += 0;
        total += 1;
        total += 2;
        total += 3;
        total += 4;
        total += 5;
        total += 6;
        total += 7;
        total += 8;
        total += 9;
        total += 10;
        total += 11;
        total += 12;
        total += 13;
        total += 14;
        total += 15;
        total += 16;
        total += 17;
        total += 18;
        total += 19;
        total += 20;
        total += 21;
        total += 22;
        total += 23;
        total += 24;
        total += 25;
        total += 26;
        total += 27;
        total += 28;
        total += 29;
        total += 30;
        total += 31;
        total += 32;
        total += 33;
        total += 34;
        total += 35;
        total += 36;
        total += 37;
        total += 38;
        total += 39;
        total += 40;
        total += 41;
        total += 42;
        total += 43;
        total += 44;
        total += 45;
        total += 46;
        total += 47;
        total += 48;
        total += 49;
        total += 50;
        total += 51;
        total += 52;
        total += 53;
        total += 54;
        total += 55;
        return total;
    }

    // A signature of two lines: 61 lines in all.
    int TooLong(int first, int second, int third, int fourth, int fifth, int sixth,
                int seventh) const {
        // Counted as code, this brace would cancel with the one in the comment after the return,
        // so a tool that skips just one of the two comment styles miscounts.
        int total = first + second + third + fourth + fifth + sixth + seventh; /* { */
        total += 0;
        total += 1;
        total += 2;
        total += 3;
        total += 4;
        total += 5;
        total += 6;
        total += 7;
        total += 8;
        total += 9;
        total += 10;
        total += 11;
        total += 12;
        total += 13;
        total += 14;
        total += 15;
        total += 16;
        total += 17;
        total += 18;
        total += 19;
        total += 20;
        total += 21;
        total += 22;
        total += 23;
        total += 24;
        total += 25;
        total += 26;
        total += 27;
        total += 28;
        total += 29;
        total += 30;
        total += 31;
        total += 32;
        total += 33;
        total += 34;
        total += 35;
        total += 36;
        total += 37;
        total += 38;
        total += 39;
        total += 40;
        total += 41;
        total += 42;
        total += 43;
        total += 44;
        total += 45;
        total += 46;
        total += 47;
        total += 48;
        total += 49;
        total += 50;
        total += 51;
        total += 52;
        total += 53;
        total += 54;
        total += 55;
        // If this brace were taken for the closing one, the method would end a line early, at 60
        // lines, and pass as within the limit.
        return total; // }
    }
};
