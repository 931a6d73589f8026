/*
 * Defines the wording of the main window, its hints and boxes, and the messages around printing,
 * as constants that other code reads through the header. Related texts sit in arrays where the
 * index ties an entry to its factor, button or sector, so their order is part of the contract.
 * Hints kept as one string mark line breaks with "@", while the help notes are already split into
 * one entry per line. Texts with %1 or %2 are patterns to be filled with arg() before display.
 * Static initialisers in other files should not read these constants, as they may run before this
 * file's own.
 */
#include "core/text/Texts.h"

// Every literal here is shown to the user character for character; stray-looking spaces, missing accents
// and run-together words are part of the texts as the clinic knows them.

namespace Texts {

// The leading space is part of the caption. The name is written out here and not taken from
// ProgramName, so a new name has to be entered in both.
const QString MainCaption = QStringLiteral(" Velantro - Evaluación del riesgo de caries");

// Index i holds factor i + 1, in the same order as ReportFactorCaptions. The outer braces open
// std::array and the inner ones its built-in array; with a single pair the first row would be
// taken for the whole array and the rest rejected. A missing row still compiles and leaves the
// last element's strings empty. The scale has to agree with the range: factor 2 has two "@", hence
// three lines for 0 to 2, matching "0-2", while factor 4 has four, a heading and then levels 0 to
// 3.
const std::array<FactorRow, 10> Factors{{
    {QStringLiteral("Experiencia de caries"),
     QStringLiteral(" Experiencia de caries, incluyendo lesiones, obturaciones @ y dientes perdidos por "
                    "causa de la enfermedad de caries. @ Varias lesiones nuevas en el año anterior, incluso "
                    "con un @ número bajo de obturaciones, otorgarán el nivel \"3\". "),
     QStringLiteral("0-3"),
     QStringLiteral(
         " 0 = Libre de caries y sin obturaciones@ 1 = Mejor que la media para el grupo de edad  @ 2 = "
         "Dentro de la media para el grupo de edad@ 3 = Peor que la media para el grupo de edad")},
    {QStringLiteral("Enfermedades relacionadas"),
     QStringLiteral(" Enfermedades sistémicas o medicamentos @ asociados a un mayor riesgo de caries."),
     QStringLiteral("0-2"),
     QStringLiteral(" 0 = Sin enfermedades@ 1 = Enfermedades/Medicamentos, nivel moderado  @ 2 = Nivel "
                    "grave, larga duración")},
    {QStringLiteral("Dieta, contenido"),
     QStringLiteral(" Estimación de la cariogenicidad de la alimentación, @ especialmente del contenido en "
                    "carbohidratos@ fermentables."),
     QStringLiteral("0-3"),
     QStringLiteral(
         " Contenido de carbohidratos fermentables: @ 0 = Muy bajo (recuento mínimo de lactobacilos)  @ 1 = "
         "Bajo, dieta \"no cariogénica\"@ 2 = Moderado@ 3 = Alto, dieta inapropiada ")},
    {QStringLiteral("Dieta, frecuencia"),
     QStringLiteral(" Estimación del número de comidas @ (principales y entre horas), @ media de los \"días "
                    "habituales\"."),
     QStringLiteral("0-3"),
     QStringLiteral(" Ingestas diarias, incluyendo \"comidas entre horas\":   @ Nivel 0:   0 - 3 ingestas@ "
                    "Nivel 1:   4 - 5 ingestas@ Nivel 2:   6 - 7 ingestas@ Nivel 3:   Más de 7 ingestas ")},
    {QStringLiteral("Acúmulo de placa"),
     QStringLiteral(
         " Estimación de la higiene oral, por ejemplo el @ Índice de Placa (IP) de Silness y Loe.@ Debe "
         "tenerse en cuenta el apiñamiento dental @ que dificulte la higiene interproximal.  "),
     QStringLiteral("0-3"),
     QStringLiteral(" 0 = Higiene oral extremadamente buena, Índice de Placa = 0  @ 1 = Buena higiene oral, "
                    "IP = 1@ 2 = Higiene oral menos buena, IP= 2@ 3 = Mala higiene oral, IP = 3")},
    {QStringLiteral("Estreptococos mutans"),
     QStringLiteral(
         " Estimación de los niveles de Estreptococos Mutans@ (Estreptococos Mutans, Estreptococos sobrinus) "
         "en saliva, @ utlizando, por ejemplo, un test de Estreptococos Mutans. "),
     QStringLiteral("0-3"),
     QStringLiteral(
         " 0 = Dentocult clase 0  @ 1 = Dentocult clase 1@ 2 = Dentocult clase 2@ 3 = Dentocult clase 3")},
    {QStringLiteral("Uso de flúor"),
     QStringLiteral(" Estimación del grado de disponibilidad de fluor @ en la cavidad oral en el tiempo."),
     QStringLiteral("0-3"),
     QStringLiteral(
         " 0 = Recibe el \"máximo\" aporte de flúor  @ 1 = Aportes adicionales de flúor, poco frecuentes  @ "
         "2 = Pasta dental fluorada, sin suplementos@ 3 = Evita fluoruros, pasta dental no fluorada")},
    {QStringLiteral("Secreción de saliva"),
     QStringLiteral(" Estimación de la cantidad de saliva, utilizando, @ por ejemplo, la secreción "
                    "estimulada mediante@ parafina medida en mililitros por minuto."),
     QStringLiteral("0-3"),
     QStringLiteral(" (Se muestran valores para adultos)@ 0 = Secreción salival normal@ 1 = Baja, entre 0.9 "
                    "y 1.1 ml de saliva estimulada/min@ 2 = Baja, entre 0.5 y 0.9 ml de saliva "
                    "estimulada/min@ 3 = Muy baja, Xerostomia, <0.5 ml/min, de larga duración   ")},
    {QStringLiteral("Capacidad tamponadora"),
     QStringLiteral(" Estimación de la capacidad tamponadora de la saliva, @ utilizando, por ejemplo, el "
                    "test Dentobuff."),
     QStringLiteral("0-2"),
     QStringLiteral(
         " 0 = Adecuada, Dentobuff azul@ 1 = Reducida, Dentobuff verde  @ 2 = Baja, Dentobuff amarillo")},
    {QStringLiteral("Dictamen Clínico"), QStringLiteral(" Opinión del examinador \"sensación clínica\". "),
     QStringLiteral("0-3"),
     QStringLiteral("0 = Mejor de lo que los datos y tests muestran@1 = Ajuste normal. Riesgo en línea con "
                    "los datos mostrados@2 = Peor de lo que los datos y tests muestran (riesgo moderado)@3 = "
                    "Alto riesgo, el examinador está convencido que apareceránlesiones de caries ")},
}};

// Swapping two entries compiles and puts each hint on the other's button. The sixth is the only
// one with "@" and breaks into " Interpretación preliminar y " and " medidas propuestas ".
const std::array<QString, 7> ToolbarHints{
    QStringLiteral(" Salir "),    QStringLiteral(" Nuevo "),
    QStringLiteral(" Sobre "),    QStringLiteral(" Ayuda "),
    QStringLiteral(" Notas "),    QStringLiteral(" Interpretación preliminar y @ medidas propuestas "),
    QStringLiteral(" Imprimir "),
};

// The printed form, ReportAreaCaption, is a separate text with a colon, so a new wording has to be
// entered in both places.
const QString AreaCaption = QStringLiteral("País/Area");
// Two "@" make three lines on display. The line ends in this source do not count: the compiler
// joins the quoted pieces, so a piece that loses its closing space runs two words together.
const QString AreaHint = QStringLiteral(
    " El examinador puede querer expresar de forma contínua@ una mayor o menor \"posibilidad\" de caries, "
    "respecto a los@ valores estándar, sin variar el peso relativo de los factores.");
const QString GroupCaption = QStringLiteral("Grupo");
// Four "@" make five lines. The last one quotes "Alto Riesgo", the third entry of SettingItems, so
// renaming that setting means changing this hint too.
const QString GroupHint = QStringLiteral(
    " El paciente puede pertenecer a un \"grupo\"@ con un mayor o menor riesgo.@ Ejemplo: los pacientes "
    "ancianos con raíces@ expuestas pueden presentar un mayor riesgo  @ - elija \"Alto Riesgo\".   ");
// The spaces around the words differ from item to item, so a comparison by text has to match them
// exactly; an index does not depend on the wording. The fourth entry is a null QString, for which
// isEmpty() is true, and it still counts in size().
const std::array<QString, 4> SettingItems = {QStringLiteral(" Riesgo estandard"),
                                             QStringLiteral(" Bajo riesgo "), QStringLiteral(" Alto Riesgo"),
                                             QString()};

// "Green" and "Yellow" are keys for GreenNoteLines and YellowNoteLines, not wording, so
// translating them would break the link to the notes. The other three entries carry a real hint
// that names its factors as Factors does. From index 1 on, the printed name of sector i is at i +
// 2 in ReportLegendNames, where the green name takes three entries: Bacterias is 2 here and 4
// there.
const std::array<LegendEntry, 5> Legend{{
    {QStringLiteral("Posibilidad actual de evitar nuevas lesiones"), QStringLiteral("Green"), QString()},
    {QStringLiteral("Dieta"),
     QStringLiteral(
         " El sector azul \"Dieta\" se basa en una combinación de:@ \"Dieta, contenido\" y \"Dieta, "
         "frecuencia\".@ Desde el punto de vista dental,@ cuanto menor sea el sector azul, mejor. "),
     QStringLiteral("Blue sector \"Diet\" is based on a combination of:@DIET CONTENTS and DIET "
                    "FREQUENCY.@The smaller the sector, the better from a dental@health point of view.")},
    {QStringLiteral("Bacterias"),
     QStringLiteral(" El sector rojo \"Bacterias\" se basa en una combinación de:@ \"Acúmulo de placa\" y "
                    "\"Estreptococos mutans\".@ Desde el punto de vista dental,@ cuanto menor sea el sector "
                    "rojo, mejor. "),
     QStringLiteral("Red sector \"Bacteria\" is based on a combination of:@PLAQUE AMOUNT and MUTANS "
                    "STREPTOCOCCI.@The smaller the sector, the better from a dental health@point of view.")},
    {QStringLiteral("Susceptibilidad"),
     QStringLiteral(" El sector azul claro \"Susceptibilidad\" se basa en una combinación de: @ \"Uso de "
                    "flúor\",   \"Secreción de saliva\" y \"Capacidad tamponadora\".@ Desde el punto de "
                    "vista dental, cuanto menor sea el sector azul claro, mejor. "),
     QStringLiteral("Light blue sector \"Susceptibility\" is based on a combination of:@FLUORIDE PROGRAM, "
                    "SALIVA SECRETION and SALIVA BUFFER CAPACITY.@The smaller the sector, the better from a "
                    "dental health point of view.")},
    {QStringLiteral("Circunstancias"), QStringLiteral("Yellow"), QString()},
}};

// Each entry is one line, so there is no "@" to split at. The closing empty string is a line as
// well: without it the list would have seven entries instead of eight.
const QStringList GreenNoteLines{
    QStringLiteral(" El sector verde muestra una estimación de"),
    QStringLiteral(" la posibilidad de evitar lesiones nuevas."),
    QStringLiteral(" Desde el punto de vista dental,"),
    QStringLiteral(" cuanto mayor sea el sector verde, mejor."),
    QStringLiteral(" Un sector verde pequeño significa poca"),
    QStringLiteral(" posibilidad de evitar nuevas lesiones ="),
    QStringLiteral(" alto riesgo de caries."),
    QString(),
};
// Names the first two rows of Factors in the same words, so renaming either factor means changing
// the second line here.
const QStringList YellowNoteLines{
    QStringLiteral(" El sector amarillo \"Circunstancias\" se basa en una combinación de:"),
    QStringLiteral(" \"Experiencia de caries\" y \"Enfermedades relacionadas\"."),
    QStringLiteral(" Desde el punto de vista dental,"),
    QStringLiteral(" cuanto menor sea el sector amarillo, mejor."),
};

// One sentence spread over five lines, so the entries only make sense together and in this order.
// The minimum of seven values is plain wording, repeated in HelpLines; if the number of scores
// needed ever changes, both texts have to follow.
const std::array<QString, 5> Placeholder{
    QStringLiteral("AQUÍ"),
    QStringLiteral("aparecerá un Velantro"),
    QStringLiteral("cuando se introduzcan"),
    QStringLiteral("un mínimo de siete valores"),
    QStringLiteral("en las casillas de la derecha"),
};

// Shares its order with EmptyIdentWords, so one index gives a field's caption and the word shown
// when it is empty: 1 is the identification number in both. Do not use that index on
// ReportIdentificationCaptions, which splits this caption in two.
const std::array<QString, 4> IdentCaptions{
    QStringLiteral("Nombre"),
    QStringLiteral("Número de identificación"),
    QStringLiteral("Fecha"),
    QStringLiteral("Examinador"),
};
// Points to the button by the word "Notas", which is also its hint at index 4 of ToolbarHints; the
// two have to stay the same for the advice to be followed.
const QString IdentHint =
    QStringLiteral(" Para introducir el texto@ presione el botón superior \"Notas\" . ");

// Kept here, so this caption and CancelCaption read the same whether or not Translations::install
// could load Qt's Spanish catalogue.
const QString OkCaption = QStringLiteral("De acuerdo");
const QString CancelCaption = QStringLiteral("Cancelar");

const QString HelpCaption = QStringLiteral(" Ayuda ");
// Every entry is a finished line, with its two leading spaces as the margin and empty strings as
// the gaps between paragraphs. Text does not flow from one entry to the next, so a longer wording
// has to be divided again by hand. The paragraph on overall risk occurs twice, and a change to it
// belongs in both. The limits of 80% and 20% for the green sector are wording only; nothing here
// ties them to a calculation.
const QStringList HelpLines{
    QStringLiteral("  Introduzca valores de referencia en las casillas de la derecha. "),
    QStringLiteral("  Utilice las flechas \"Arriba\" y \"Abajo\" (si no aparece ningún "),
    QStringLiteral("  valor en la casilla empiece con la flecha \"Arriba\"). Cuando haya "),
    QStringLiteral("  introducido un mínimo de siete valores en las casillas de la "),
    QStringLiteral("  derecha, aparecerá un Velantro en el centro de la pantalla."),
    QString(),
    QStringLiteral("  Se muestra una referencia rápida sobre el significado de "),
    QStringLiteral("  los diferentes valores si se sitúa el cursor sobre los rangos "),
    QStringLiteral("  respectivos, 0-3 o 0-2. En todos los parámetros, \"0\" es el "),
    QStringLiteral("  mejor valor y \"3\" (o \"2\" cuando 2 es el valor máximo) es "),
    QStringLiteral("  el valor más desfavorable. "),
    QStringLiteral("  Existen varios \"consejos\" en el programa. Situe el cursor "),
    QStringLiteral("  sobre los textos relacionados."),
    QString(),
    QStringLiteral("  El Velantro sólo expresa el riesgo global de caries. No "),
    QStringLiteral("  tiene  en cuenta problemas como la fractura de dientes u"),
    QStringLiteral("  obturaciones, o las alteraciones de color que pueden requerir "),
    QStringLiteral("  nuevas obturaciones."),
    QString(),
    QStringLiteral("  Si el sector verde es grande se trata de una situación "),
    QStringLiteral("  favorable  (Posibilidad de evitar nuevas lesiones de caries). "),
    QStringLiteral("  Un sector  verde del 80% o mayor indicará una muy buena"),
    QStringLiteral("  posibilidad de  evitar lesiones de caries en el próximo año, "),
    QStringLiteral("  si las condiciones  se mantienen. Un sector verde del 20% "),
    QStringLiteral("  o inferior indica un  muy elevado riesgo de caries."),
    QString(),
    QStringLiteral("  El Velantro sólo expresa el riesgo global de caries. No "),
    QStringLiteral("  tiene en cuenta problemas como la fractura de dientes u "),
    QStringLiteral("  obturaciones, o las alteraciones de color que pueden requerir "),
    QStringLiteral("  nuevas obturaciones."),
    QString(),
    QString(),
};

const QString AboutCaption = QStringLiteral(" Sobre el Velantro");
const QString AboutProduct = QStringLiteral("Velantro ");
// A fixed text, independent of VELANTRO_VERSION: raising that macro changes PdfCreator but not
// this line.
const QString AboutVersion = QStringLiteral("Versión 2.01  70402spa");
const QString AboutResolution = QStringLiteral("Resolución de pantalla 1024*768");
// One running text cut into three, with the cuts inside sentences. The first entry ends without a
// space and the second with one, so joining them directly would turn "la" and "caries" into one
// word.
const std::array<QString, 3> AboutDescription{
    QStringLiteral("Este programa educativo ha sido desarrollado para mejorar la comprensión de la "
                   "enfermedad multifactorial de la caries dental. Ilustra el \"riesgo de caries\" así como "
                   "las posibles interacciones entre los factores relacionados con la"),
    QStringLiteral("caries dental. Un objetivo adicional es la promoción de medidas preventivas antes del "
                   "esarrollo de lesiones de caries. Este programa no puede reemplazar "),
    QStringLiteral("el juicio clínico profesional del riesgo de caries. "),
};
const QStringList AboutCredits{
    QStringLiteral("Desarrollado por el equipo del proyecto Velantro."),
    QStringLiteral("Contacto: equipo del proyecto Velantro"),
};

// In English, like OutOfRange. Neither has a marker, so the message cannot name the box or the
// value that was refused.
const QString NotNumerical = QStringLiteral("Not a numerical value");
const QString OutOfRange = QStringLiteral("Value out of range");

// A complete sentence without a reason; the cause has to come from one of the texts below.
const QString PrintNothingPrinted = QStringLiteral("No se ha impreso nada.");
// States as a fact that the document did not print. Where that is not certain,
// PrintMayNotHavePrinted is the one to use, or the user may print a second copy.
const QString PrintDocumentNotPrinted = QStringLiteral("El documento \"%1\" no se ha impreso.");
const QString PrintServiceNotRunning =
    QStringLiteral("El servicio de impresión no está en marcha. Póngalo en marcha y vuelva a intentarlo.");
const QString PrintNoDefaultPrinter = QStringLiteral("No hay ninguna impresora predeterminada. Instale una "
                                                     "impresora o elija una como predeterminada y vuelva a "
                                                     "intentarlo.");
// Says that the queue is gone, which calls for another printer. PrintQueueStopped is for a queue
// that still exists and can be enabled again.
const QString PrintPrinterRemoved =
    QStringLiteral("La impresora \"%1\" ya no existe: se ha quitado del sistema "
                   "de impresión. Elija otra impresora y vuelva a intentarlo.");
// Covers two states in one sentence, stopped and refusing jobs. PrintQueueIsStopped and
// PrintQueueRefusesJobs tell them apart.
const QString PrintQueueStopped = QStringLiteral("La impresora \"%1\" está detenida o no acepta trabajos. "
                                                 "Actívela y vuelva a intentarlo.");
const QString PrintJobRefused = QStringLiteral("La impresora \"%1\" ha rechazado o cancelado el trabajo.");
// Says only that no answer came in time, not what became of the document; that has to be told by
// another text.
const QString PrintNoAnswer =
    QStringLiteral("El servidor de impresión no ha respondido a tiempo. Compruebe el "
                   "servicio de impresión y vuelva a intentarlo.");
// Reports what the user did, not what became of a job. PrintJobCancelled and PrintMayStillPrint
// give that result.
const QString PrintCancelled = QStringLiteral("Ha cancelado la impresión.");
const QString PrintJobCancelled = QStringLiteral("Se ha anulado el trabajo.");
// The counterpart of PrintJobCancelled for a cancel without confirmation. Showing the other text
// here would promise that no paper comes out, while the server may still print the job once it
// recovers.
const QString PrintMayStillPrint = QStringLiteral(
    "El servidor de impresión no ha confirmado la anulación del trabajo: el documento podría imprimirse "
    "cuando vuelva a responder.");
// Half a document is held back and not sent, so this text goes with a case where the printer has
// received nothing of it.
const QString PrintDocumentIncomplete =
    QStringLiteral("No se ha podido preparar el documento completo, así que "
                   "no se ha enviado a la impresora.");
const QString PrintCheckingPrinter = QStringLiteral("Consultando la impresora…");
// Title and queue are both free text. Fill them in one arg(title, queue) call: in two chained
// calls, a title containing "%2" would have that part replaced by the queue's name.
const QString PrintSending = QStringLiteral("Enviando \"%1\" a la impresora \"%2\"…");
const QString PrintCancelling = QStringLiteral("Cancelando…");

// Print dialog: the printer drop-down's queues that cannot print now, and the drop-down without any.
const QString PrintQueueStoppedItem = QStringLiteral("%1 (detenida)");
// A filled item is no longer the queue's name: "Sala" becomes "Sala (no disponible)". Code that
// addresses the queue needs the bare name, kept apart from the text in the list. The same goes for
// PrintQueueStoppedItem.
const QString PrintQueueUnavailableItem = QStringLiteral("%1 (no disponible)");
// Stands where a queue name otherwise would, but is none, so it must not be passed on as a
// printer.
const QString PrintNoQueue = QStringLiteral("Ninguna impresora");

// Print hand-over: a document or job whose fate the server did not confirm.
const QString PrintMayNotHavePrinted =
    QStringLiteral("El documento \"%1\" puede que no se haya impreso: se envió completo, pero el servidor de "
                   "impresión no llegó a confirmar que lo hubiera recibido y después ya no ha respondido.");
// Sends the user to the paper tray and the queue before a second attempt, because here the job may
// hold the full document and printing again could give two copies.
const QString PrintUnsettledJob = QStringLiteral(
    "No se ha podido anular el trabajo. Antes de volver a imprimirlo, compruebe si el documento "
    "ha salido por la impresora o sigue pendiente en su cola de impresión.");
// The opposite advice to PrintUnsettledJob: this job, if it exists, is empty, so removing it loses
// nothing and there is no need to wait for paper.
const QString PrintJobMayExist = QStringLiteral(
    "No se ha podido comprobar si el servidor de impresión llegó a crear el trabajo. Si aparece "
    "en la cola de la impresora, anúlelo: no contiene el documento.");
// Differs from PrintNoAnswer in the cause: there the wait ran out, here the connection itself
// broke off.
const QString PrintConnectionLost =
    QStringLiteral("Se ha cortado la conexión con el servidor de impresión antes de que respondiera.");

// Screen readers and keyboard commands.
const QString EmptyScore = QStringLiteral("vacío");
// The same word as ReportCommentsHeading, but a separate constant, so the dialog and the printed
// page have to be changed together.
const QString CommentsCaption = QStringLiteral("Comentarios");

// Printing under the system's limits: no thread or memory to be had.
const QString PrintNoResources = QStringLiteral(
    "El sistema no tiene recursos libres (memoria o procesos) para hablar con el servidor de impresión, "
    "así que en este paso no se ha enviado nada a la impresora. Cierre otros programas y vuelva a "
    "intentarlo.");
// Speaks of printing and saving alike, so it fits a failed PDF copy as well as a failed print.
// PrintNoResources is narrower and vouches only for the current step, since earlier documents may
// already have been sent.
const QString PrintNoMemory = QStringLiteral(
    "No queda memoria libre suficiente para preparar el documento, así que no se ha impreso ni guardado. "
    "Cierre otros programas y vuelva a intentarlo.");

// Printer queues: why a queue does not print now, as the print dialog lists it.
const QString PrintQueueIsStopped = QStringLiteral("La impresora está detenida.");
// Neither this nor PrintQueueIsStopped has a marker: arg() would leave the text unchanged and log
// a warning. The similarly named PrintQueueStopped does take the queue's name.
const QString PrintQueueRefusesJobs = QStringLiteral("La impresora no acepta trabajos.");
// The reason comes from the print server, so its language and length are not under this program's
// control.
const QString PrintQueueReason = QStringLiteral("Motivo: %1");

// The space is part of the suffix, so 35 becomes "35 %". It is an ordinary space, at which wrapped
// text may break and leave the sign on the next line.
const QString PercentSuffix = QStringLiteral(" %");

// Has no spaces around it, unlike AboutProduct, which ends in one so that more text can follow.
const QString ProgramName = QStringLiteral("Velantro");

} // namespace Texts
