// Every fixed text against the wording the clinic uses, character for character.
#include "core/text/Texts.h"

#include <gtest/gtest.h>

namespace {

// Compares the strings held in Texts with copies written out here, so that a changed letter, space
// or line mark fails a test. One table does the bulk of it: each row pairs a label with the string
// read from Texts and the wording expected, and a single loop compares the two. List lengths are
// checked apart, because a row sees only the entry it names. The credits are held to rules, not to
// exact wording. Rows are filled by position and two of the three fields share a type, so their
// order matters.
struct Expected {
    const char* name;
    // Taken from Texts when the table is built and left as stored. A hint still has its '@' marks
    // here, because turning them into line breaks is the work of HintManager::multiLine, which
    // plays no part in this comparison.
    QString actual;
    // A narrow literal, so the source has to be compiled with UTF-8 as its execution character set
    // for accented letters to match: "ó" must arrive as the two bytes C3 B3, which is what
    // toStdString() gives for it. Under another set the accented rows would fail while plain ones
    // such as "Dieta" still passed.
    const char* text; // UTF-8
};

// A change of wording has to be made in Texts and in its row together; changing either alone fails
// the test. Rows do not depend on each other, but a text added to Texts is not covered until it
// gets a row. The tenth factor's scale is the one scale that starts its lines without a space, and
// HintTest.cpp relies on that when it looks for lines beginning "0 =" to "3 =".
TEST(FixedTexts, EveryTextReadsExactlyAsWritten) {
    const Expected table[] = {
        {"MainCaption", Texts::MainCaption, " Velantro - Evaluación del riesgo de caries"},
        {"Factor 1 caption", Texts::Factors[0].caption, "Experiencia de caries"},
        {"Factor 1 caption hint", Texts::Factors[0].captionHint,
         " Experiencia de caries, incluyendo lesiones, obturaciones @ y dientes perdidos por causa de la "
         "enfermedad de caries. @ Varias lesiones nuevas en el año anterior, incluso con un @ número bajo de "
         "obturaciones, otorgarán el nivel \"3\". "},
        {"Factor 1 range", Texts::Factors[0].range, "0-3"},
        {"Factor 1 scale", Texts::Factors[0].rangeHint,
         " 0 = Libre de caries y sin obturaciones@ 1 = Mejor que la media para el grupo de edad  @ 2 = "
         "Dentro de la media para el grupo de edad@ 3 = Peor que la media para el grupo de edad"},
        {"Factor 2 caption", Texts::Factors[1].caption, "Enfermedades relacionadas"},
        {"Factor 2 caption hint", Texts::Factors[1].captionHint,
         " Enfermedades sistémicas o medicamentos @ asociados a un mayor riesgo de caries."},
        {"Factor 2 range", Texts::Factors[1].range, "0-2"},
        {"Factor 2 scale", Texts::Factors[1].rangeHint,
         " 0 = Sin enfermedades@ 1 = Enfermedades/Medicamentos, nivel moderado  @ 2 = Nivel grave, larga "
         "duración"},
        {"Factor 3 caption", Texts::Factors[2].caption, "Dieta, contenido"},
        {"Factor 3 caption hint", Texts::Factors[2].captionHint,
         " Estimación de la cariogenicidad de la alimentación, @ especialmente del contenido en "
         "carbohidratos@ fermentables."},
        {"Factor 3 range", Texts::Factors[2].range, "0-3"},
        {"Factor 3 scale", Texts::Factors[2].rangeHint,
         " Contenido de carbohidratos fermentables: @ 0 = Muy bajo (recuento mínimo de lactobacilos)  @ 1 = "
         "Bajo, dieta \"no cariogénica\"@ 2 = Moderado@ 3 = Alto, dieta inapropiada "},
        {"Factor 4 caption", Texts::Factors[3].caption, "Dieta, frecuencia"},
        {"Factor 4 caption hint", Texts::Factors[3].captionHint,
         " Estimación del número de comidas @ (principales y entre horas), @ media de los \"días "
         "habituales\"."},
        {"Factor 4 range", Texts::Factors[3].range, "0-3"},
        {"Factor 4 scale", Texts::Factors[3].rangeHint,
         " Ingestas diarias, incluyendo \"comidas entre horas\":   @ Nivel 0:   0 - 3 ingestas@ Nivel 1:   4 "
         "- 5 ingestas@ Nivel 2:   6 - 7 ingestas@ Nivel 3:   Más de 7 ingestas "},
        {"Factor 5 caption", Texts::Factors[4].caption, "Acúmulo de placa"},
        {"Factor 5 caption hint", Texts::Factors[4].captionHint,
         " Estimación de la higiene oral, por ejemplo el @ Índice de Placa (IP) de Silness y Loe.@ Debe "
         "tenerse en cuenta el apiñamiento dental @ que dificulte la higiene interproximal.  "},
        {"Factor 5 range", Texts::Factors[4].range, "0-3"},
        {"Factor 5 scale", Texts::Factors[4].rangeHint,
         " 0 = Higiene oral extremadamente buena, Índice de Placa = 0  @ 1 = Buena higiene oral, IP = 1@ 2 = "
         "Higiene oral menos buena, IP= 2@ 3 = Mala higiene oral, IP = 3"},
        {"Factor 6 caption", Texts::Factors[5].caption, "Estreptococos mutans"},
        {"Factor 6 caption hint", Texts::Factors[5].captionHint,
         " Estimación de los niveles de Estreptococos Mutans@ (Estreptococos Mutans, Estreptococos sobrinus) "
         "en saliva, @ utlizando, por ejemplo, un test de Estreptococos Mutans. "},
        {"Factor 6 range", Texts::Factors[5].range, "0-3"},
        {"Factor 6 scale", Texts::Factors[5].rangeHint,
         " 0 = Dentocult clase 0  @ 1 = Dentocult clase 1@ 2 = Dentocult clase 2@ 3 = Dentocult clase 3"},
        {"Factor 7 caption", Texts::Factors[6].caption, "Uso de flúor"},
        {"Factor 7 caption hint", Texts::Factors[6].captionHint,
         " Estimación del grado de disponibilidad de fluor @ en la cavidad oral en el tiempo."},
        {"Factor 7 range", Texts::Factors[6].range, "0-3"},
        {"Factor 7 scale", Texts::Factors[6].rangeHint,
         " 0 = Recibe el \"máximo\" aporte de flúor  @ 1 = Aportes adicionales de flúor, poco frecuentes  @ "
         "2 = Pasta dental fluorada, sin suplementos@ 3 = Evita fluoruros, pasta dental no fluorada"},
        {"Factor 8 caption", Texts::Factors[7].caption, "Secreción de saliva"},
        {"Factor 8 caption hint", Texts::Factors[7].captionHint,
         " Estimación de la cantidad de saliva, utilizando, @ por ejemplo, la secreción estimulada mediante@ "
         "parafina medida en mililitros por minuto."},
        {"Factor 8 range", Texts::Factors[7].range, "0-3"},
        {"Factor 8 scale", Texts::Factors[7].rangeHint,
         " (Se muestran valores para adultos)@ 0 = Secreción salival normal@ 1 = Baja, entre 0.9 y 1.1 ml de "
         "saliva estimulada/min@ 2 = Baja, entre 0.5 y 0.9 ml de saliva estimulada/min@ 3 = Muy baja, "
         "Xerostomia, <0.5 ml/min, de larga duración   "},
        {"Factor 9 caption", Texts::Factors[8].caption, "Capacidad tamponadora"},
        {"Factor 9 caption hint", Texts::Factors[8].captionHint,
         " Estimación de la capacidad tamponadora de la saliva, @ utilizando, por ejemplo, el test "
         "Dentobuff."},
        {"Factor 9 range", Texts::Factors[8].range, "0-2"},
        {"Factor 9 scale", Texts::Factors[8].rangeHint,
         " 0 = Adecuada, Dentobuff azul@ 1 = Reducida, Dentobuff verde  @ 2 = Baja, Dentobuff amarillo"},
        {"Factor 10 caption", Texts::Factors[9].caption, "Dictamen Clínico"},
        {"Factor 10 caption hint", Texts::Factors[9].captionHint,
         " Opinión del examinador \"sensación clínica\". "},
        {"Factor 10 range", Texts::Factors[9].range, "0-3"},
        {"Factor 10 scale", Texts::Factors[9].rangeHint,
         "0 = Mejor de lo que los datos y tests muestran@1 = Ajuste normal. Riesgo en línea con los datos "
         "mostrados@2 = Peor de lo que los datos y tests muestran (riesgo moderado)@3 = Alto riesgo, el "
         "examinador está convencido que apareceránlesiones de caries "},
        {"Toolbar hint 0", Texts::ToolbarHints[0], " Salir "},
        {"Toolbar hint 1", Texts::ToolbarHints[1], " Nuevo "},
        {"Toolbar hint 2", Texts::ToolbarHints[2], " Sobre "},
        {"Toolbar hint 3", Texts::ToolbarHints[3], " Ayuda "},
        {"Toolbar hint 4", Texts::ToolbarHints[4], " Notas "},
        {"Toolbar hint 5", Texts::ToolbarHints[5], " Interpretación preliminar y @ medidas propuestas "},
        {"Toolbar hint 6", Texts::ToolbarHints[6], " Imprimir "},
        {"Area caption", Texts::AreaCaption, "País/Area"},
        {"Area hint", Texts::AreaHint,
         " El examinador puede querer expresar de forma contínua@ una mayor o menor \"posibilidad\" de "
         "caries, respecto a los@ valores estándar, sin variar el peso relativo de los factores."},
        {"Group caption", Texts::GroupCaption, "Grupo"},
        {"Group hint", Texts::GroupHint,
         " El paciente puede pertenecer a un \"grupo\"@ con un mayor o menor riesgo.@ Ejemplo: los pacientes "
         "ancianos con raíces@ expuestas pueden presentar un mayor riesgo  @ - elija \"Alto Riesgo\".   "},
        {"Setting item 0", Texts::SettingItems[0], " Riesgo estandard"},
        {"Setting item 1", Texts::SettingItems[1], " Bajo riesgo "},
        {"Setting item 2", Texts::SettingItems[2], " Alto Riesgo"},
        {"Setting item 3", Texts::SettingItems[3], ""},
        {"Legend 0 caption", Texts::Legend[0].caption, "Posibilidad actual de evitar nuevas lesiones"},
        {"Legend 0 entry hint", Texts::Legend[0].entryHint, "Green"},
        {"Legend 0 swatch hint", Texts::Legend[0].swatchHint, ""},
        {"Legend 1 caption", Texts::Legend[1].caption, "Dieta"},
        {"Legend 1 entry hint", Texts::Legend[1].entryHint,
         " El sector azul \"Dieta\" se basa en una combinación de:@ \"Dieta, contenido\" y \"Dieta, "
         "frecuencia\".@ Desde el punto de vista dental,@ cuanto menor sea el sector azul, mejor. "},
        {"Legend 1 swatch hint", Texts::Legend[1].swatchHint,
         "Blue sector \"Diet\" is based on a combination of:@DIET CONTENTS and DIET FREQUENCY.@The smaller "
         "the sector, the better from a dental@health point of view."},
        {"Legend 2 caption", Texts::Legend[2].caption, "Bacterias"},
        {"Legend 2 entry hint", Texts::Legend[2].entryHint,
         " El sector rojo \"Bacterias\" se basa en una combinación de:@ \"Acúmulo de placa\" y "
         "\"Estreptococos mutans\".@ Desde el punto de vista dental,@ cuanto menor sea el sector rojo, "
         "mejor. "},
        {"Legend 2 swatch hint", Texts::Legend[2].swatchHint,
         "Red sector \"Bacteria\" is based on a combination of:@PLAQUE AMOUNT and MUTANS STREPTOCOCCI.@The "
         "smaller the sector, the better from a dental health@point of view."},
        {"Legend 3 caption", Texts::Legend[3].caption, "Susceptibilidad"},
        {"Legend 3 entry hint", Texts::Legend[3].entryHint,
         " El sector azul claro \"Susceptibilidad\" se basa en una combinación de: @ \"Uso de flúor\",   "
         "\"Secreción de saliva\" y \"Capacidad tamponadora\".@ Desde el punto de vista dental, cuanto menor "
         "sea el sector azul claro, mejor. "},
        {"Legend 3 swatch hint", Texts::Legend[3].swatchHint,
         "Light blue sector \"Susceptibility\" is based on a combination of:@FLUORIDE PROGRAM, SALIVA "
         "SECRETION and SALIVA BUFFER CAPACITY.@The smaller the sector, the better from a dental health "
         "point of view."},
        {"Legend 4 caption", Texts::Legend[4].caption, "Circunstancias"},
        {"Legend 4 entry hint", Texts::Legend[4].entryHint, "Yellow"},
        {"Legend 4 swatch hint", Texts::Legend[4].swatchHint, ""},
        {"Memo1 line 1", Texts::GreenNoteLines.value(0), " El sector verde muestra una estimación de"},
        {"Memo1 line 2", Texts::GreenNoteLines.value(1), " la posibilidad de evitar lesiones nuevas."},
        {"Memo1 line 3", Texts::GreenNoteLines.value(2), " Desde el punto de vista dental,"},
        {"Memo1 line 4", Texts::GreenNoteLines.value(3), " cuanto mayor sea el sector verde, mejor."},
        {"Memo1 line 5", Texts::GreenNoteLines.value(4), " Un sector verde pequeño significa poca"},
        {"Memo1 line 6", Texts::GreenNoteLines.value(5), " posibilidad de evitar nuevas lesiones ="},
        {"Memo1 line 7", Texts::GreenNoteLines.value(6), " alto riesgo de caries."},
        {"Memo1 line 8", Texts::GreenNoteLines.value(7), ""},
        {"Memo2 line 1", Texts::YellowNoteLines.value(0),
         " El sector amarillo \"Circunstancias\" se basa en una combinación de:"},
        {"Memo2 line 2", Texts::YellowNoteLines.value(1),
         " \"Experiencia de caries\" y \"Enfermedades relacionadas\"."},
        {"Memo2 line 3", Texts::YellowNoteLines.value(2), " Desde el punto de vista dental,"},
        {"Memo2 line 4", Texts::YellowNoteLines.value(3), " cuanto menor sea el sector amarillo, mejor."},
        {"Placeholder 0", Texts::Placeholder[0], "AQUÍ"},
        {"Placeholder 1", Texts::Placeholder[1], "aparecerá un Velantro"},
        {"Placeholder 2", Texts::Placeholder[2], "cuando se introduzcan"},
        {"Placeholder 3", Texts::Placeholder[3], "un mínimo de siete valores"},
        {"Placeholder 4", Texts::Placeholder[4], "en las casillas de la derecha"},
        {"Ident caption 0", Texts::IdentCaptions[0], "Nombre"},
        {"Ident caption 1", Texts::IdentCaptions[1], "Número de identificación"},
        {"Ident caption 2", Texts::IdentCaptions[2], "Fecha"},
        {"Ident caption 3", Texts::IdentCaptions[3], "Examinador"},
        {"Ident hint", Texts::IdentHint,
         " Para introducir el texto@ presione el botón superior \"Notas\" . "},
        {"OK caption", Texts::OkCaption, "De acuerdo"},
        {"Cancel caption", Texts::CancelCaption, "Cancelar"},
        {"Help caption", Texts::HelpCaption, " Ayuda "},
        {"Help line 1", Texts::HelpLines.value(0),
         "  Introduzca valores de referencia en las casillas de la derecha. "},
        {"Help line 2", Texts::HelpLines.value(1),
         "  Utilice las flechas \"Arriba\" y \"Abajo\" (si no aparece ningún "},
        {"Help line 3", Texts::HelpLines.value(2),
         "  valor en la casilla empiece con la flecha \"Arriba\"). Cuando haya "},
        {"Help line 4", Texts::HelpLines.value(3),
         "  introducido un mínimo de siete valores en las casillas de la "},
        {"Help line 5", Texts::HelpLines.value(4),
         "  derecha, aparecerá un Velantro en el centro de la pantalla."},
        {"Help line 6", Texts::HelpLines.value(5), ""},
        {"Help line 7", Texts::HelpLines.value(6),
         "  Se muestra una referencia rápida sobre el significado de "},
        {"Help line 8", Texts::HelpLines.value(7),
         "  los diferentes valores si se sitúa el cursor sobre los rangos "},
        {"Help line 9", Texts::HelpLines.value(8),
         "  respectivos, 0-3 o 0-2. En todos los parámetros, \"0\" es el "},
        {"Help line 10", Texts::HelpLines.value(9),
         "  mejor valor y \"3\" (o \"2\" cuando 2 es el valor máximo) es "},
        {"Help line 11", Texts::HelpLines.value(10), "  el valor más desfavorable. "},
        {"Help line 12", Texts::HelpLines.value(11),
         "  Existen varios \"consejos\" en el programa. Situe el cursor "},
        {"Help line 13", Texts::HelpLines.value(12), "  sobre los textos relacionados."},
        {"Help line 14", Texts::HelpLines.value(13), ""},
        {"Help line 15", Texts::HelpLines.value(14),
         "  El Velantro sólo expresa el riesgo global de caries. No "},
        {"Help line 16", Texts::HelpLines.value(15),
         "  tiene  en cuenta problemas como la fractura de dientes u"},
        {"Help line 17", Texts::HelpLines.value(16),
         "  obturaciones, o las alteraciones de color que pueden requerir "},
        {"Help line 18", Texts::HelpLines.value(17), "  nuevas obturaciones."},
        {"Help line 19", Texts::HelpLines.value(18), ""},
        {"Help line 20", Texts::HelpLines.value(19),
         "  Si el sector verde es grande se trata de una situación "},
        {"Help line 21", Texts::HelpLines.value(20),
         "  favorable  (Posibilidad de evitar nuevas lesiones de caries). "},
        {"Help line 22", Texts::HelpLines.value(21),
         "  Un sector  verde del 80% o mayor indicará una muy buena"},
        {"Help line 23", Texts::HelpLines.value(22),
         "  posibilidad de  evitar lesiones de caries en el próximo año, "},
        {"Help line 24", Texts::HelpLines.value(23),
         "  si las condiciones  se mantienen. Un sector verde del 20% "},
        {"Help line 25", Texts::HelpLines.value(24), "  o inferior indica un  muy elevado riesgo de caries."},
        {"Help line 26", Texts::HelpLines.value(25), ""},
        {"Help line 27", Texts::HelpLines.value(26),
         "  El Velantro sólo expresa el riesgo global de caries. No "},
        {"Help line 28", Texts::HelpLines.value(27),
         "  tiene en cuenta problemas como la fractura de dientes u "},
        {"Help line 29", Texts::HelpLines.value(28),
         "  obturaciones, o las alteraciones de color que pueden requerir "},
        {"Help line 30", Texts::HelpLines.value(29), "  nuevas obturaciones."},
        {"Help line 31", Texts::HelpLines.value(30), ""},
        {"Help line 32", Texts::HelpLines.value(31), ""},
        {"About caption", Texts::AboutCaption, " Sobre el Velantro"},
        {"About product", Texts::AboutProduct, "Velantro "},
        {"About version", Texts::AboutVersion, "Versión 2.01  70402spa"},
        {"About resolution", Texts::AboutResolution, "Resolución de pantalla 1024*768"},
        {"About description 0", Texts::AboutDescription[0],
         "Este programa educativo ha sido desarrollado para mejorar la comprensión de la enfermedad "
         "multifactorial de la caries dental. Ilustra el \"riesgo de caries\" así como las posibles "
         "interacciones entre los factores relacionados con la"},
        {"About description 1", Texts::AboutDescription[1],
         "caries dental. Un objetivo adicional es la promoción de medidas preventivas antes del esarrollo de "
         "lesiones de caries. Este programa no puede reemplazar "},
        {"About description 2", Texts::AboutDescription[2],
         "el juicio clínico profesional del riesgo de caries. "},
        {"Not numerical", Texts::NotNumerical, "Not a numerical value"},
        {"Out of range", Texts::OutOfRange, "Value out of range"},
    };
    // With std::string on both sides the comparison is one of bytes, not of pointers, and
    // GoogleTest can print the two texts when they differ. EXPECT_EQ does not end the test, so a
    // single run names every row that is wrong. A null QString and an empty one both convert to an
    // empty std::string and count as equal here.
    for (const Expected& row : table)
        EXPECT_EQ(row.actual.toStdString(), std::string(row.text)) << row.name;
}

// Covers what the table cannot see. Its rows read the note and help lines with value(), which
// returns a default QString for an index past the end instead of failing, so a missing line looks
// the same as an empty one. A line added after the last index that a row names is not read at all.
// The sizes settle both cases.
TEST(FixedTexts, ListsHaveTheirLengths) {
    // The Memo1 rows end at index 7. A ninth line would leave them all passing and fail here.
    EXPECT_EQ(Texts::GreenNoteLines.size(), 8);
    EXPECT_EQ(Texts::YellowNoteLines.size(), 4);
    // The help rows run from value(0) to value(31). A line inserted near the top shifts those
    // after it by one, so many rows fail at once; this check then gives the plain cause, 33
    // instead of 32.
    EXPECT_EQ(Texts::HelpLines.size(), 32);
    // One entry per factor, in the order of Factors: the second and ninth, at indices 1 and 8,
    // stop at 2 and the other eight at 3. The scale hints in the table agree, as those two list
    // only the values 0 to 2. A changed range therefore needs its scale hint, its table row and
    // its entry here changed with it.
    const char* ranges[] = {"0-3", "0-2", "0-3", "0-3", "0-3", "0-3", "0-3", "0-3", "0-2", "0-3"};
    // The bound comes from Factors, so ranges must have at least as many entries as there are
    // factors: an eleventh factor needs an eleventh entry before the loop may read ranges[10]. The
    // message adds one to the index, so index 8 is reported as "factor 9", the number the table's
    // labels use.
    for (std::size_t i = 0; i < Texts::Factors.size(); ++i)
        EXPECT_EQ(Texts::Factors[i].range.toStdString(), ranges[i]) << "factor " << i + 1;
}

// The credits have no rows in the table, so their wording may change as long as each line meets
// the three conditions in the loop. Qt's contains() is case-sensitive by default, so the name must
// keep its capital.
TEST(FixedTexts, CreditsNameOnlyThisProject) {
    // Needed before the loop: with no lines its body would never run, and the test would pass
    // without having checked anything.
    ASSERT_FALSE(Texts::AboutCredits.isEmpty());
    // The conditions are separate EXPECTs, so one line can give up to three messages, each ending
    // with its text, and the lines after it are still checked.
    for (const QString& line : Texts::AboutCredits) {
        // Asked of each single line, not of the credits as a whole: a credit broken over two lines
        // must repeat the name in the second, and a blank line for spacing would fail.
        EXPECT_TRUE(line.contains(QStringLiteral("Velantro"))) << line.toStdString();
        // A substring match, so it turns down "https" as well, wherever it stands in the line.
        EXPECT_FALSE(line.contains(QStringLiteral("http"))) << line.toStdString();
        // Catches an address written without its scheme, which the check before it lets through.
        EXPECT_FALSE(line.contains(QStringLiteral("www"))) << line.toStdString();
    }
}

} // namespace
