#pragma once
// The main window: toolbar with the two settings, the ten factor rows, and the chart area with the
// identification block, the legend, the pie and its placeholder.
#include "ChartLayout.h"
#include "PatientNotes.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TMBHint;
class TPieFlytt;
class TShape;
class TSpinButton;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one path by which a score reaches the model: checks the edit's text, updates the model and
    // refreshes the chart; on a bad text it reports, puts the focus back on the edit and changes nothing.
    void ApplyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor);
    static void StepFactorUp(QLineEdit* edit, std::uint8_t maximum);
    static void StepFactorDown(QLineEdit* edit);
    // Shows the pie while at most three factors are blank and both settings are chosen, else the
    // placeholder; the Advice and Print buttons follow the pie.
    void PaintPie(std::uint8_t blankCount);

    void Panel4Resize();
    void DisplayHint(const QString& hint);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void ComboBox1Change();
    void ComboBox2Change();

    void SpinButton1UpClick();
    void SpinButton2UpClick();
    void SpinButton3UpClick();
    void SpinButton4UpClick();
    void SpinButton5UpClick();
    void SpinButton6UpClick();
    void SpinButton7UpClick();
    void SpinButton8UpClick();
    void SpinButton9UpClick();
    void SpinButton10UpClick();
    void SpinButton1DownClick();
    void SpinButton2DownClick();
    void SpinButton3DownClick();
    void SpinButton4DownClick();
    void SpinButton5DownClick();
    void SpinButton6DownClick();
    void SpinButton7DownClick();
    void SpinButton8DownClick();
    void SpinButton9DownClick();
    void SpinButton10DownClick();
    void MaskEdit1Change_Exit();
    void MaskEdit2Change_Exit();
    void MaskEdit3Change_Exit();
    void MaskEdit4Change_Exit();
    void MaskEdit5Change_Exit();
    void MaskEdit6Change_Exit();
    void MaskEdit7Change_Exit();
    void MaskEdit8Change_Exit();
    void MaskEdit9Change_Exit();
    void MaskEdit10Change_Exit();

    // The ten factor texts as the edits show them, " " for a blank.
    std::array<QString, 10> FactorTexts() const;
    // The sizes the layout rule reads right now.
    ChartLayout::Measures ChartMeasures() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void PlaceChartArea(const ChartLayout::Places& places);
    void ShowIdentCaptions(const std::array<QString, 4>& texts);

    // The controls the handlers read or change; the window owns them all (Qt parentage) and finds the
    // rest by name.
    std::array<QLineEdit*, 10> MaskEdits{};  // MaskEdit1..MaskEdit10
    std::array<QLabel*, 5> Placeholder{};    // Label28..Label32
    std::array<QLabel*, 4> IdentCaptions{};  // Label33..Label36
    std::array<TShape*, 4> PennedSwatches{}; // Shape1..Shape4
    QComboBox* ComboBox1 = nullptr;          // Grupo
    QComboBox* ComboBox2 = nullptr;          // País/Area
    QToolButton* SpeedButton5 = nullptr;     // Advice
    QToolButton* SpeedButton7 = nullptr;     // Print
    QFrame* Panel2 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    TPieFlytt* PieFlytt1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    TMBHint* MBHint1 = nullptr;
};

extern TForm1* Form1;
// The patient's identification and comments for the whole run.
extern TPatientNotes PatientNotes;
