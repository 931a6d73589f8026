#pragma once
// The main window: toolbar with the two settings, the ten factor rows, and the chart area with the
// identification block, the legend, the pie and its placeholder.
#include "ChartLayout.h"
#include "PatientNotes.h"

#include <QColor>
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
class TSpinButton;

// A rectangle with a pen and a brush, as the legend swatches are drawn.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* owner, QColor brush);
    void SetPen(QColor colour, int width);
    QColor PenColour() const { return Pen; }
    int PenWidth() const { return PenSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Brush;
    QColor Pen = Qt::black;
    int PenSize = 1;
};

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

    // Row n (1..10) of the factor panel.
    QLineEdit* MaskEdit(int n) const;
    TSpinButton* SpinButton(int n) const;
    // The ten factor texts as the edits show them, " " for a blank.
    std::array<QString, 10> FactorTexts() const;
    // The sizes the layout rule reads right now.
    ChartLayout::Measures ChartMeasures() const;

    // Toolbar.
    QFrame* Panel3 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // Exit
    QToolButton* SpeedButton4 = nullptr; // New
    QToolButton* SpeedButton2 = nullptr; // About
    QToolButton* SpeedButton3 = nullptr; // Help
    QToolButton* SpeedButton8 = nullptr; // Notes
    QToolButton* SpeedButton5 = nullptr; // Advice
    QToolButton* SpeedButton7 = nullptr; // Print
    QFrame* Panel5 = nullptr;
    QLabel* Label22 = nullptr;
    QComboBox* ComboBox2 = nullptr; // País/Area
    QLabel* Label21 = nullptr;
    QComboBox* ComboBox1 = nullptr; // Grupo

    // Factor panel.
    QFrame* Panel2 = nullptr;
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *MaskEdit3 = nullptr, *MaskEdit4 = nullptr,
              *MaskEdit5 = nullptr, *MaskEdit6 = nullptr, *MaskEdit7 = nullptr, *MaskEdit8 = nullptr,
              *MaskEdit9 = nullptr, *MaskEdit10 = nullptr;
    TSpinButton *SpinButton1 = nullptr, *SpinButton2 = nullptr, *SpinButton3 = nullptr,
                *SpinButton4 = nullptr, *SpinButton5 = nullptr, *SpinButton6 = nullptr,
                *SpinButton7 = nullptr, *SpinButton8 = nullptr, *SpinButton9 = nullptr,
                *SpinButton10 = nullptr;
    std::array<QLabel*, 10> Captions{};    // Label1..Label10
    std::array<QLabel*, 10> RangeLabels{}; // Label11..Label20

    // Chart area.
    QFrame* Panel4 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Panel12 = nullptr;
    QLabel *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr;
    QFrame* Panel6 = nullptr;
    // Legend entries green, blue, red, light blue, yellow: Panel1, 8, 9, 10, 11 with Shape1..5.
    QFrame *Panel1 = nullptr, *Panel8 = nullptr, *Panel9 = nullptr, *Panel10 = nullptr, *Panel11 = nullptr;
    TShape *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr;
    std::array<QLabel*, 5> LegendCaptions{}; // Label23..Label27
    TPieFlytt* PieFlytt1 = nullptr;
    QFrame* Panel7 = nullptr;
    std::array<QLabel*, 5> Placeholder{}; // Label28..Label32

    // Help notes on the green and the yellow sector.
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

    TMBHint* MBHint1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolbar(QWidget* client);
    void CreateFactorPanel(QWidget* client);
    void CreateChartArea(QWidget* client);
    void CreateLegend();
    void CreateNotes(QWidget* client);
    void GiveHints();
    void FormCreate();
    void PlaceChartArea(const ChartLayout::Places& places);
    void ShowIdentCaptions(const std::array<QString, 4>& texts);
};

extern TForm1* Form1;
// The patient's identification and comments for the whole run.
extern TPatientNotes PatientNotes;
