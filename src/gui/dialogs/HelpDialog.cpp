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

    m_panel1 = new BoxPanel(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_memo1 = new QPlainTextEdit(m_panel1->contents());
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    m_memo1->setFrameShape(QFrame::NoFrame);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo1->setFont(Fonts::serifPixels(Geometry.textPixels));
    QPalette face = m_memo1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, Qt::black);
    m_memo1->setPalette(face);
    m_memo1->setPlainText(Texts::HelpLines.join(QLatin1Char('\n')));
    auto* fill = new QVBoxLayout(m_panel1->contents());
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(m_memo1);

    m_okButton = addPanelAndOk(this, m_panel1, Geometry.ok, Geometry.buttonPixels, false, Geometry.margin);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_memo1->moveCursor(QTextCursor::Start);
    m_okButton->setFocus();
}
