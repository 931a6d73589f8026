#pragma once
// The fixed texts of the dialogs and controls: captions, choices and what a screen reader hears. The
// buttons' "De acuerdo" and "Cancelar" are Texts::OkCaption and Texts::CancelCaption.

#include <QString>

#include <array>

namespace Texts {

// The paragraph stores' captions, by band (lowest green share first); never shown, kept as written.
extern const std::array<QString, 5> AdviceStoreCaptions;

extern const QString InterpretationCaption; // " Interpretación preliminar y medidas propuestas"

extern const QString NotesCaption;      // " Notas"
extern const QString NotesFirstCounter; // the page counter before the memo has counted its lines

extern const QString PrintCaption;              // " Imprimir"
extern const QString PrintOptionsCaption;       // the group box of choices
extern const QString PrintReportChoice;         // the main report with its comments
extern const QString PrintInterpretationChoice; // the interpretation's pages
extern const QString PrintBlackAndWhiteChoice;
extern const QString PrintColourChoice;
extern const QString PrintSavePdfCaption; // "Guardar PDF…"
extern const QString PrintPrinterCaption; // "Impresora:"

// The spin button's arrows for a screen reader.
extern const QString SpinUpName;
extern const QString SpinDownName;

// What follows a sector's rounded number when a screen reader reads it, "Dieta 5 %".

} // namespace Texts
