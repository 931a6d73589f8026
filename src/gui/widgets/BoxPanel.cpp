/*
 * Builds a double-bevelled panel and stacks it over an OK button in a dialog. Parents own the
 * widgets and layouts, so nothing is deleted here.
 */
#include "gui/widgets/BoxPanel.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include <QDialog>
#include <QPushButton>

#include <QVBoxLayout>

BoxPanel::BoxPanel(QWidget* owner)
    : QFrame(owner)
    , m_inner(new QFrame(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    m_inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_inner->setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    // Replaces the style's wider default margins, leaving one pixel between the two bevels.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_inner);
}

QPushButton* addPanelAndOk(QDialog* box, BoxPanel* panel, QSize okSize, int okPixels, bool okBold,
                           int margin) {
    auto* ok = new QPushButton(Texts::OkCaption, box);
    ok->setFont(Fonts::sansPixels(okPixels, okBold));
    ok->setFixedSize(okSize);
    // Enter then presses OK from elsewhere in the dialog.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);

    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(margin, margin, margin, margin);
    // Stretch 1 against 0 gives spare height to the panel.
    outer->addWidget(panel, 1);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    return ok;
}
