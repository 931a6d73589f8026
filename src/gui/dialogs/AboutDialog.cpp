/*
 * Builds the about box once, in the constructor, and on each showing only centres it and moves the
 * focus to its button. The labels are children of the panel's contents widget, so the font and
 * palette set there reach all of them. Labels are created first and then placed in a two-column
 * grid, where a running row counter fixes their order from top to bottom.
 */
#include "gui/dialogs/AboutDialog.h"

#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/BoxPanel.h"
#include "gui/widgets/Glyphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The constructor does not set this pointer; it stays null until whoever creates the box assigns
// it.
AboutDialog* AboutBox = nullptr;

namespace {
struct AboutGeometry {
    QSize client{528, 549};
    QSize icon{93, 81};
    QSize ok{97, 33};
    int margin = 8;
    int besideIcon = 12;
    int belowIcon = 24;
    int descriptionWidth = 380;
    int textPixels = 16;
    int buttonPixels = 13;
};
constexpr AboutGeometry Geometry;

// Plain text format shows characters such as < and & literally instead of letting Qt guess at rich
// text. The owner deletes the label.
QLabel* textLabel(QWidget* owner, const QString& name, const QString& text, bool wrap) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Texts::AboutCaption);
    setFixedSize(Geometry.client);

    m_panel = new BoxPanel(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    QWidget* contents = m_panel->contents();
    contents->setFont(Fonts::serifPixels(Geometry.textPixels));
    QPalette black = contents->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    contents->setPalette(black);

    m_programIcon = new QLabel(contents);
    m_programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    m_programIcon->setFixedSize(Geometry.icon);
    // The pixmap is stretched to the label's fixed 93 by 81 pixels, whatever its own size or
    // proportions.
    m_programIcon->setScaledContents(true);
    m_programIcon->setPixmap(Glyphs::aboutIcon());
    m_productName = textLabel(contents, QStringLiteral("ProductName"), Texts::AboutProduct, false);
    m_version = textLabel(contents, QStringLiteral("Version"), Texts::AboutVersion, false);
    m_resolution = textLabel(contents, QStringLiteral("Resolution"), Texts::AboutResolution, false);
    // Object names count from 1 while the arrays count from 0: m_description[0] is Description1.
    for (std::size_t i = 0; i < m_description.size(); ++i)
        m_description[i] =
            textLabel(contents, QStringLiteral("Description%1").arg(i + 1), Texts::AboutDescription[i], true);
    // value() gives an empty string past the end of the list, so a list with one entry leaves the
    // second label blank instead of reading out of range.
    for (std::size_t i = 0; i < m_credits.size(); ++i)
        m_credits[i] = textLabel(contents, QStringLiteral("Credits%1").arg(i + 1),
                                 Texts::AboutCredits.value(static_cast<qsizetype>(i)), true);

    // The texts form one column beside the icon. The description's width is the one at which each of its
    // three labels ends on a nearly full line, so the paragraph reads as one.
    auto* grid = new QGridLayout(contents);
    grid->setContentsMargins(Geometry.margin, Geometry.margin, Geometry.margin, Geometry.margin);
    grid->setHorizontalSpacing(Geometry.besideIcon);
    grid->setVerticalSpacing(0);
    // The icon spans rows 0 to 3, the three name lines and the gap below them, so its height does
    // not stretch a single text row.
    grid->addWidget(m_programIcon, 0, 0, 4, 1, Qt::AlignTop);
    int row = 0;
    for (QLabel* line : {m_productName, m_version, m_resolution})
        grid->addWidget(line, row++, 1);
    // Row 3 holds no widget, only the gap between the resolution line and the description.
    grid->setRowMinimumHeight(row++, Geometry.belowIcon);
    for (QLabel* part : m_description) {
        part->setFixedWidth(Geometry.descriptionWidth);
        grid->addWidget(part, row++, 1);
    }
    // The description fills rows 4 to 6; the empty row 7 takes all spare height, which pushes the
    // credits in rows 8 and 9 to the bottom.
    grid->setRowStretch(row++, 1);
    for (QLabel* credit : m_credits)
        grid->addWidget(credit, row++, 1);
    grid->setColumnStretch(1, 1);

    m_okButton = addPanelAndOk(this, m_panel, Geometry.ok, Geometry.buttonPixels, true, Geometry.margin);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_okButton->setFocus();
}
