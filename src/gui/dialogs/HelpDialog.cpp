/*
 * Fills a fixed-size box with one read-only text when it is constructed. Each showing then centres
 * the box, returns the text to its start and gives the button the focus.
 */
#include "gui/dialogs/HelpDialog.h"

#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/BoxPanel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

HelpDialog* HelpBox1 = nullptr;

namespace {
struct HelpGeometry {
    QSize client{504, 397};
    QSize ok{89, 27};
    int margin = 8;
    int textPixels = 17;
    int buttonPixels = 13;
};
constexpr HelpGeometry Geometry;
} // namespace

HelpDialog::HelpDialog(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("HelpBox1"));
    setWindowTitle(Texts::HelpCaption);
    setFixedSize(Geometry.client);

    m_panel = new BoxPanel(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_helpText = new QPlainTextEdit(m_panel->contents());
    m_helpText->setObjectName(QStringLiteral("Memo1"));
    m_helpText->setReadOnly(true);
    m_helpText->setFrameShape(QFrame::NoFrame);
    // No sideways scrolling is needed, since a QPlainTextEdit wraps at its own width by default.
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_helpText->setFont(Fonts::serifPixels(Geometry.textPixels));
    QPalette face = m_helpText->palette();
    // With the button colour as its background the text looks like part of the panel, not like a
    // field to type in.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, Qt::black);
    m_helpText->setPalette(face);
    m_helpText->setPlainText(Texts::HelpLines.join(QLatin1Char('\n')));
    auto* fill = new QVBoxLayout(m_panel->contents());
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(m_helpText);

    m_okButton = addPanelAndOk(this, m_panel, Geometry.ok, Geometry.buttonPixels, false, Geometry.margin);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    // A dialog that is opened again keeps its old cursor and scroll position; moving the cursor to
    // the start also scrolls back to the top.
    m_helpText->moveCursor(QTextCursor::Start);
    m_okButton->setFocus();
}
