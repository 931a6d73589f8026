#include "gui/widgets/BoxPanel.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include <QDialog>
#include <QPushButton>

#include <QVBoxLayout>

BoxPanel::BoxPanel(QWidget* owner)
    : QFrame(owner)
    , Inner(new QFrame(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    Inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Inner->setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(Inner);
}

QPushButton* AddPanelAndOk(QDialog* box, BoxPanel* panel, QSize okSize, int okPixels, bool okBold,
                           int margin) {
    auto* ok = new QPushButton(Texts::OkCaption, box);
    ok->setFont(Fonts::SansPixels(okPixels, okBold));
    ok->setFixedSize(okSize);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);

    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->addWidget(panel, 1);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    return ok;
}
