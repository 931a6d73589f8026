// Paragraphs for a green share above 60 % up to 80 %: a low caries risk.
#include "core/advice/AdviceText.h"

namespace AdviceText {

// Holds the low-risk paragraphs in a table built on first use and returned by reference
// afterwards. Nearly all the text is its own; only {7, 1} is borrowed, from pages2040(), so the
// first call may build that table too. Variant numbers do not carry the same meaning across
// tables: section 5 has just two variants here, and {5, 2} advises assessing fluoride use, which
// is what {5, 5} does in pages4060(), while {5, 2} there proposes a fluoride programme. Whoever
// picks a key must therefore know which table it is for. pages80100() borrows several of these
// entries by key, such as {2, 1} and {8, 2}, so rewording or renumbering them affects that table
// as well.
const std::vector<Page>& pages6080() {
    // clang-format off
    static const std::vector<Page> pages = {
        {{1, 1}, {
            "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
            "  reducir el riesgo aún más. En este caso, la situación se ve influída por el ",
            "  hecho de tener una secreción salival muy baja junto a una también baja ",
            "  exposición a fluoruros. ",
        }},
        {{1, 2}, {
            "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
            "  reducir aún más el riesgo de caries. En este caso, la situación se ve influída",
            "  por el hecho de tener una secreción salival muy baja.",
        }},
        {{1, 3}, {
            "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
            "  reducir el riesgo aún más. La baja exposición a fluoruros es un factor ",
            "  desfavorable. ",
        }},
        {{1, 4}, {
            "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
            "  reducir aún más el riesgo.",
        }},
        {{2, 1}, {
            "  Si desea disminuir aún más el riesgo, valore todos los parámetros introducidos ",
            "  con valores mayores a 0 y 1 en las casillas - ¿Cúal de ellos puede ser más ",
            "  facilmente mejorable?",
        }},
        {{3, 1}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables y a la frecuencia de ingesta es un factor que contribuye ",
            "             al riesgo - una mejor \"disciplina dietética\" supondría una mejora.",
        }},
        {{3, 2}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables es un factor que contribuye al riesgo - una mejor ",
            "             \"disciplina dietética\" supondría una mejora.",
        }},
        {{3, 3}, {
            "        *   La situación de la Dieta en relación a la frecuencia de ingesta es un",
            "             factor que contribuye al riesgo - una mejor \"disciplina dietética\" ",
            "             supondría una mejora.",
        }},
        {{3, 4}, {
            "        *   Para conocer mejor el perfil de riesgo, es recomendable evaluar ambos ",
            "             factores dietéticos (contenido y frecuencia).",
        }},
        {{4, 1}, {
            "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
            "             Estreptococos Mutans contribuye a elevar el riesgo de caries. Se ",
            "             recomienda una mejora de la higiene oral.",
        }},
        {{4, 2}, {
            "        *   El acúmulo de placa contribuye a elevar el riesgo de caries. Se ",
            "             recomienda una mejora de la higiene oral.",
        }},
        {{4, 3}, {
            "        *   Aunque el riesgo de caries es bajo, el nivel de Estreptococos Mutans",
            "             es alto, lo cual es un factor de riesgo potencial. Si se observa la ",
            "             progresión de alguna lesión, debe considerarse la aplicación tópica de ",
            "             fluoruros y de clorhexidina.",
        }},
        {{4, 4}, {
            "        *   La evaluación del acúmulo de placa completará la evaluación del riesgo.",
        }},
        {{5, 1}, {
            "        *   Se recomienda el uso de pasta dental fluorada como acción preventiva",
            "             básica.",
        }},
        {{5, 2}, {
            "        *   Siempre es recomendable evaluar el \"Uso de flúor\".",
        }},
        {{6, 1}, {
            "        *   La secreción salival es baja. Es necesario entender las causas de la ",
            "             disminución en el flujo salival e investigar si existen posibilidades de ",
            "             mejora en la situación.",
        }},
        {{6, 2}, {
            "        *   La secreción salival es baja. Es necesario entender las causas. Es ",
            "             especialmente importante valorar si el flujo salival puede disminuir ",
            "             aún más.",
        }},
        {{7, 1}, sameLinesAs(pages2040(), {7, 1})},
        {{8, 1}, {
            "        *   En su juicio clínico usted ha indicado la existencia de factores de ",
            "             riesgo adicionales (=2). Se requiere valorar la posibilidad de reducir ",
            "             estos factores. El estado normal es=1.",
        }},
        {{8, 2}, {
            "        *   En su juicio clínico usted ha indicado un riesgo de caries muy ",
            "             incrementado (=3) lo cual significa que usted está convencido de que ",
            "             aparecerán lesiones de caries. Un valor de 3 anula el efecto de ",
            "             todos los demás factores. El estado normal es=1.",
        }},
        {{9, 1}, {
            "  Deben explicarse al paciente los factores contribuyentes a esta situación ",
            "  positiva. Debe tenerse en cuenta que el perfil de una determinada superficie",
            "  puede ser diferente al perfil global obtenido mediante el Velantro.",
            "",
            "  El Velantro sólo expresa el riesgo global de caries. No tiene en cuenta ",
            "  problemas como la fractura de dientes u obturaciones, o las alteraciones de ",
            "  color que pueden requerir nuevas obturaciones.",
        }},
    };
    // clang-format on
    return pages;
}

} // namespace AdviceText
