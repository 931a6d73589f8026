#pragma once
// The print options: which documents to print, and black and white or colour. Created once; the
// options keep the user's last choice for the whole run.
#include <QDialog>
#include <QRect>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TPrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrintDlg(QWidget* owner = nullptr);

    bool PrintReportChosen() const;
    bool PrintInterpretationChosen() const;
    bool ColourChosen() const;

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TPrintDlg* PrintDlg;

// Places and sizes of the dialog's controls, in pixels of the parent (the group box for its contents).
struct PrintDlgGeometry {
    QSize client{377, 218};
    QRect groupBox{14, 13, 349, 140};
    QRect checkBox1{21, 27, 313, 17};
    QRect checkBox2{21, 56, 313, 17};
    QRect radioButton1{149, 108, 113, 17};
    QRect radioButton2{276, 108, 65, 17};
    QRect okButton{59, 171, 117, 32};
    QRect cancelButton{205, 171, 117, 32};
};
inline constexpr PrintDlgGeometry PrintDlgLayout{};
