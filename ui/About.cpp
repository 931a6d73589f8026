/*
 * Lays out the about box: a bevelled panel with the icon and texts, and an OK button below it. The
 * constructor makes every widget once and leaves them to their Qt parents to delete; each showing
 * centres the window again and puts the focus on OK.
 */
#include "About.h"

#include "BoxPanel.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The constructor does not set this, and the main form tests it for null before opening the box.
TAboutBox* AboutBox = nullptr;

namespace {
// Lengths in pixels. Of the 528 across, the outer margins take 8 on each side, which leaves the
// panel 512.
struct AboutGeometry {
    QSize client{528, 549};
    QSize icon{93, 81};
    QSize ok{97, 33};
    int margin = 8;
    int besideIcon = 12;
    int belowIcon = 14;
    int textPixels = 16;
    int buttonPixels = 13;
};
constexpr AboutGeometry Geometry;

QLabel* TextLabel(QWidget* owner, const QString& text, bool wrap) {
    auto* label = new QLabel(text, owner);
    // Plain text shows a "<" as it stands; by default a label guesses whether its text is rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(Texts::AboutCaption);
    setFixedSize(Geometry.client);

    Panel1 = new TBoxPanel(this);
    QWidget* contents = Panel1->Contents();
    // Labels made as children of this widget inherit its font and text colour. The OK button
    // belongs to the dialog and gets its own font.
    contents->setFont(Fonts::SerifPixels(Geometry.textPixels));
    QPalette black = contents->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    contents->setPalette(black);

    ProgramIcon = new QLabel(contents);
    ProgramIcon->setFixedSize(Geometry.icon);
    // Stretches the pixmap to the label's 93 by 81, whatever its own size.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(Glyphs::AboutIcon());
    ProductName = TextLabel(contents, Texts::AboutProduct, false);
    Version = TextLabel(contents, Texts::AboutVersion, false);
    Resolution = TextLabel(contents, Texts::AboutResolution, false);
    for (std::size_t i = 0; i < Description.size(); ++i)
        Description[i] = TextLabel(contents, Texts::AboutDescription[i], true);
    for (std::size_t i = 0; i < Credits.size(); ++i)
        Credits[i] = TextLabel(contents, Texts::AboutCredits.value(static_cast<qsizetype>(i)), true);

    auto* lines = new QVBoxLayout;
    lines->addWidget(ProductName);
    lines->addWidget(Version);
    lines->addWidget(Resolution);
    lines->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(Geometry.besideIcon);
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(lines, 1);

    auto* inner = new QVBoxLayout(contents);
    inner->setContentsMargins(Geometry.margin, Geometry.margin, Geometry.margin, Geometry.margin);
    inner->setSpacing(0);
    inner->addLayout(top);
    inner->addSpacing(Geometry.belowIcon);
    // One paragraph across three labels, so no gap between them.
    for (QLabel* part : Description)
        inner->addWidget(part);
    // The spare height gathers here and pushes the credits to the foot of the panel.
    inner->addStretch();
    for (QLabel* credit : Credits)
        inner->addWidget(credit);

    OKButton = new QPushButton(Texts::OkCaption, this);
    OKButton->setFont(Fonts::SansPixels(Geometry.buttonPixels, true));
    OKButton->setFixedSize(Geometry.ok);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Geometry.margin, Geometry.margin, Geometry.margin, Geometry.margin);
    outer->addWidget(Panel1, 1);
    outer->addWidget(OKButton, 0, Qt::AlignHCenter);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at every showing, so a box that was dragged away opens in the middle again.
    CentreOnScreen(this);
    OKButton->setFocus();
}
