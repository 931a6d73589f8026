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

    Panel1 = new BoxPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Memo1 = new QPlainTextEdit(Panel1->Contents());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(Fonts::SerifPixels(Geometry.textPixels));
    QPalette face = Memo1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(face);
    Memo1->setPlainText(Texts::HelpLines.join(QLatin1Char('\n')));
    auto* fill = new QVBoxLayout(Panel1->Contents());
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(Memo1);

    OKButton = AddPanelAndOk(this, Panel1, Geometry.ok, Geometry.buttonPixels, false, Geometry.margin);
    OKButton->setObjectName(QStringLiteral("OKButton"));
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    Memo1->moveCursor(QTextCursor::Start);
    OKButton->setFocus();
}
