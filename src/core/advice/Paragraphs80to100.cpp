// Paragraphs for a green share above 80 %: a very low caries risk.
#include "core/advice/AdviceText.h"

namespace AdviceText {

// Provides the very-low-risk paragraphs from a static table built on the first call, with later
// calls returning the same object. Its section and variant keys match those of pages6080() one for
// one, and the entries with shared wording, such as {2, 1}, {3, 4} and {5, 1}, are taken from
// there under the same key. The first call therefore also needs pages6080(), which in turn draws
// on pages2040(), so none of these may depend on this table. {7, 1} is written out here although
// it differs from the pages2040() text by a single word, so a change to that paragraph there does
// not reach this table.
const std::vector<Page>& pages80100() {
    // clang-format off
    static const std::vector<Page> pages = {
        {{1, 1}, {
            "  El Velantro indica un riesgo de caries Muy Bajo. Debe observarse que ",
            "  la secreción salival es muy baja, lo cual es un factor de riesgo potencial muy",
            "  importante. Tambien existe una baja exposición a fluoruros. ",
        }},
        {{1, 2}, {
            "  El Velantro indica un riesgo de caries Muy Bajo. Debe observarse que ",
            "  la secreción salival es muy baja, lo cual es un factor de riesgo potencial muy",
            "  importante.",
        }},
        {{1, 3}, {
            "  El Velantro indica un riesgo de caries Muy Bajo. La baja exposición a ",
            "  fluoruros es un factor desfavorable que indica un riesgo potencial. ",
        }},
        {{1, 4}, {
            "  El Velantro indica un riesgo de caries Muy Bajo.",
        }},
        {{2, 1}, sameLinesAs(pages6080(), {2, 1})},
        {{3, 1}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables y a la frecuencia de ingesta puede ser mejorada.",
        }},
        {{3, 2}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables puede ser mejorada.",
        }},
        {{3, 3}, {
            "        *   La situación de la Dieta en relación a la frecuencia de ingesta ",
            "             puede ser mejorada.",
        }},
        {{3, 4}, sameLinesAs(pages6080(), {3, 4})},
        {{4, 1}, {
            "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
            "             Estreptococos Mutans puede mejorarse.",
        }},
        {{4, 2}, {
            "        *   La situación bacteriana en relación al acúmulo de placa puede ",
            "             mejorarse con mejores medidas de higiene oral.",
        }},
        {{4, 3}, {
            "        *   El nivel de Estreptococos Mutans es alto. Se trata de un factor de ",
            "             riesgo potencial. Mientras el resto de factores continúen siendo ",
            "             favorables, no se requiere una aplicación general de antimicrobianos.",
        }},
        {{4, 4}, {
            "        *   La evaluación del acúmulo de placa completará la evaluación ",
            "             del riesgo.",
        }},
        {{5, 1}, sameLinesAs(pages6080(), {5, 1})},
        {{5, 2}, sameLinesAs(pages6080(), {5, 2})},
        {{6, 1}, {
            "        *   La secreción salival es baja. Es necesario entender las causas de la ",
            "             disminución en el flujo salival e investigar si existen posibilidades ",
            "             de mejora de esta situación.",
        }},
        {{6, 2}, sameLinesAs(pages6080(), {6, 2})},
        {{7, 1}, {
            "        *   La capacidad tamponadora es reducida. Intente conocer las causas. ",
            "             La capacidad tamponadora está relacionada parcialmente con el flujo",
            "             salival. Valore las posibilidades de mejora de esta situación. El tabaco",
            "             es un factor que afecta negativamente a la capacidad tamponadora.",
        }},
        {{8, 1}, sameLinesAs(pages6080(), {8, 1})},
        {{8, 2}, sameLinesAs(pages6080(), {8, 2})},
        {{9, 1}, {
            "  Deben explicarse al paciente los factores contribuyentes a esta situación ",
            "  positiva. Debe tenerse en cuenta que el perfil de una determinada superficie ",
            "  puede ser diferente al perfil global obtenido mediante el Velantro.",
            "",
            "  El Velantro sólo expresa el riesgo global de caries. No tiene en cuenta ",
            "  problemas como la fractura de dientes u obturaciones, o las alteraciones de",
            "  color que pueden requerir nuevas obturaciones.",
        }},
    };
    // clang-format on
    return pages;
}

} // namespace AdviceText
