#include "app/widgets/aboutpanel.h"

#include "app/platform/bundledicon.h"
#include "app/platform/guiresources.h"
#include "app/widgets/linklabel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const MemoText = QT_TRANSLATE_NOOP(
    "AboutPanel", "Quenvar program is fully for free.\nAlso, any support is welcome. ");

// A rounded badge with a caption: the maker's logo and the Donate image are drawn, not shipped.
QPixmap Badge(const QString& caption, const QColor& fill, const QFont& baseFont, qreal ratio) {
    QFont font = baseFont;
    font.setBold(true);
    font.setPointSizeF(baseFont.pointSizeF() * 1.2);
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(caption) + 32, metrics.height() + 16);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    painter.fillPath(outline, fill);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return pixmap;
}

LinkLabel* MakeImageLink(const char* name, const QString& address, const QPixmap& image,
                         QWidget* parent) {
    auto* link = new LinkLabel(address, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setPixmap(image);
    return link;
}

LinkLabel* MakeTextLink(const char* name, const QString& address, const QString& text,
                        QWidget* parent) {
    auto* link = new LinkLabel(address, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->SetLinkText(text);
    return link;
}

// One centred line of widgets.
QHBoxLayout* Line(std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    line->addStretch();
    for (QWidget* widget : widgets) {
        line->addWidget(widget);
    }
    line->addStretch();
    return line;
}

// Memo1: the request for support, centred, without frame or background.
QPlainTextEdit* MakeMemo(QWidget* parent) {
    const QString text = AboutPanel::tr(MemoText);
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->viewport()->setAutoFillBackground(false);
    memo->setStyleSheet(QStringLiteral("background: transparent;"));
    memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // As wide as its longest line, which depends on the language.
    const QFontMetrics metrics(memo->font());
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
    }
    memo->setFixedSize(width + 24, 2 * metrics.lineSpacing() + 16);
    return memo;
}

} // namespace

AboutPanel::AboutPanel(const WebAddresses& addresses, QWidget* parent) : QFrame(parent) {
    InitGuiResources();
    setObjectName(QStringLiteral("PanelDespre"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    // Made part by part in the order of the panel, which is the order of the keyboard focus.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addStretch(1);
    AddMaker(*layout, addresses);
    layout->addSpacing(8);
    AddProduct(*layout, addresses);
    layout->addSpacing(8);
    AddPublication(*layout, addresses);
    layout->addSpacing(8);
    memoLine_ = Line({});
    layout->addLayout(memoLine_);
    AddDonationAndClose(*layout, addresses);
    layout->addStretch(1);
}

void AboutPanel::AddMaker(QVBoxLayout& layout, const WebAddresses& addresses) {
    // The badges are drawn when the panel is first shown (Decorate).
    auto* makerLogo = MakeImageLink("MakerLogo", addresses.maker, QPixmap(), this);
    auto* author = new QLabel(tr("Made by the Quenvar developers."), this);
    // A picture only: a screen reader reads this name instead.
    makerLogo->setAccessibleName(tr("Quenvar developers"));
    connect(makerLogo, &LinkLabel::Activated, this, &AboutPanel::LinkActivated);
    // Links with nowhere to go are left out.
    makerLogo->setVisible(!addresses.maker.isEmpty());
    layout.addLayout(Line({makerLogo}));
    layout.addLayout(Line({author}));
    makerLogo_ = makerLogo;
}

void AboutPanel::AddProduct(QVBoxLayout& layout, const WebAddresses& addresses) {
    auto* name = new QLabel(QStringLiteral("Quenvar"), this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* productLogo = MakeImageLink("ProductLogo", addresses.product,
                                      BundledIcon(QStringLiteral(":/icons/quenvar.svg"))
                                          .pixmap(QSize(56, 56), devicePixelRatioF()),
                                      this);
    auto* purpose = new QLabel(tr("Calculator for electrical engineering"), this);
    auto* websiteCaption = new QLabel(tr("Official website:"), this);
    auto* website = MakeTextLink("ProductAddress", addresses.product, addresses.product, this);
    productLogo->setAccessibleName(tr("Quenvar website"));
    for (LinkLabel* link : {productLogo, website}) {
        connect(link, &LinkLabel::Activated, this, &AboutPanel::LinkActivated);
    }
    // The product logo stays as the name's picture, with or without an address.
    websiteCaption->setVisible(!addresses.product.isEmpty());
    website->setVisible(!addresses.product.isEmpty());
    layout.addLayout(Line({name, productLogo}));
    layout.addLayout(Line({purpose}));
    layout.addLayout(Line({websiteCaption, website}));
}

void AboutPanel::AddPublication(QVBoxLayout& layout, const WebAddresses& addresses) {
    auto* theory = new QLabel(
        tr("Quenvar is made by its developers and rests on the theory of a publication."), this);
    auto* publicationCaption = new QLabel(tr("original theory published here: "), this);
    const QString publicationText =
        addresses.publicationLabel.isEmpty() ? addresses.publication : addresses.publicationLabel;
    auto* publication =
        MakeTextLink("PublicationAddress", addresses.publication, publicationText, this);
    connect(publication, &LinkLabel::Activated, this, &AboutPanel::LinkActivated);
    // The sentence about the publication only where the publication is shown.
    theory->setObjectName(QStringLiteral("PublicationSentence"));
    theory->setVisible(!addresses.publication.isEmpty());
    publicationCaption->setVisible(!addresses.publication.isEmpty());
    publication->setVisible(!addresses.publication.isEmpty());
    layout.addLayout(Line({theory}));
    layout.addLayout(Line({publicationCaption, publication}));
}

void AboutPanel::AddDonationAndClose(QVBoxLayout& layout, const WebAddresses& addresses) {
    auto* donate = MakeImageLink("Donate", addresses.donation, QPixmap(), this);
    donate->setAccessibleName(tr("Donate"));
    connect(donate, &LinkLabel::Activated, this, &AboutPanel::LinkActivated);
    donate->setVisible(!addresses.donation.isEmpty());
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("Button5"));
    layout.addLayout(Line({donate}));
    layout.addSpacing(8);
    layout.addLayout(Line({close}));
    donate_ = donate;
}

void AboutPanel::setVisible(bool visible) {
    if (visible && !decorated_) {
        decorated_ = true;
        Decorate();
    }
    QFrame::setVisible(visible);
}

// Most sessions never show the panel: what needs the bold font, a text document or a style
// sheet waits for the first showing, and is done before the panel is laid out.
void AboutPanel::Decorate() {
    const qreal ratio = devicePixelRatioF();
    makerLogo_->setPixmap(Badge(tr("Quenvar developers"), QColor(0x2e, 0x5c, 0x8a), font(), ratio));
    donate_->setPixmap(Badge(tr("Donate"), QColor(0xc0, 0x39, 0x2b), font(), ratio));
    memoLine_->insertWidget(1, MakeMemo(this)); // between the line's two stretches
}
