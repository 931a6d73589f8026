// Paragraphs for a green share of at most 20 %: a very high caries risk.
#include "core/advice/AdviceText.h"

namespace AdviceText {

// The table is built on the first call and lives until the program ends, so references and page
// pointers into it stay valid; the views refer to string literals. Its 26 keys cover every variant
// selectPages can choose for Band0020, so a key changed here needs the matching rule changed too.
// With all scores blank, for example, 1.4, 2.1, 3.4, 4.4, 5.5, 6.3, 7.2 and 9.1 are looked up.
// Each literal is one line of output, and a dropped comma would silently join two of them. The
// empty literals in 9.1 are blank lines within the page, separate from the one-space lines
// assemble puts between pages.
const std::vector<Page>& pages0020() {
    // clang-format off
    static const std::vector<Page> pages = {
        {{1, 1}, {
            "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
            "  urgentes. En este caso, la situación se ve influída por el hecho de tener una ",
            "  secreción salival muy baja junto a una también baja exposición a fluoruros. ",
        }},
        {{1, 2}, {
            "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
            "  urgentes. En este caso, la situación se ve influída por el hecho de tener ",
            "  una secreción salival muy baja.",
        }},
        {{1, 3}, {
            "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
            "  urgentes. En este caso, la situación se ve influída por el hecho de tener ",
            "  una baja exposición a fluoruros. ",
        }},
        {{1, 4}, {
            "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
            "  urgentes. ",
        }},
        {{2, 1}, {
            "  Tenga en cuenta todos los parámetros con valores de 2 y 3 en las casillas",
            "  - ¿Cúal de ellos puede ser más facilmente mejorable? ",
            "  Algunos ejemplos de las acciones a realizar en este caso son: ",
        }},
        {{3, 1}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables y a la frecuencia de ingesta es un problema importante ",
            "             - se requiere una mejor \"disciplina dietética\".",
        }},
        {{3, 2}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables es un problema importante - se requiere una disminución ",
            "             en la ingesta de estos productos.",
        }},
        {{3, 3}, {
            "        *   La situación de la Dieta en relación a la frecuencia de ingesta es un",
            "             problema importante - se requiere una disminución en la frecuencia ",
            "             de ingesta de productos promotores de caries.",
        }},
        {{3, 4}, {
            "        *   En este caso es recomendable evaluar ambos factores dietéticos ",
            "             (contenido y frecuencia).",
        }},
        {{4, 1}, {
            "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
            "             Estreptococos Mutans tiene una gran influencia - ambos factores ",
            "             deben  ser controlados urgentemente. Se recomienda una mejora de la",
            "             higiene oral y una profilaxis profesional continuada. Se recomienda ",
            "             una sesión de tratamiento con gel de clorhexidina para conseguir una",
            "             reducción  efectiva del nivel de Estreptococos Mutans.",
        }},
        {{4, 2}, {
            "        *   La situación bacteriana en relación al acúmulo de placa es uno de ",
            "             los problemas. Se recomienda una mejora de la higiene oral y una ",
            "             profilaxis profesional continuada. ",
        }},
        {{4, 3}, {
            "        *   La situación bacteriana en relación al nivel de Estreptococos Mutans",
            "             es uno de los problemas detectados. Se recomienda una sesión de",
            "             tratamiento con gel de clorhexidina para conseguir una reducción ",
            "             efectiva del nivel de Estreptococos Mutans.",
        }},
        {{4, 4}, {
            "        *   En este caso es recomendable evaluar ambos \"Factores bacterianos\" ",
            "             (Acúmulo de placa y Nivel de Estreptococos Mutans) para conseguir ",
            "             unas medidas preventivas efectivas.",
        }},
        {{5, 1}, {
            "        *   La no utilización de fluoruros complica está situación de forma ",
            "             grave. Se recomienda positivamente un programa de uso de fluoruros",
            "             adicional a la utilización de pasta dental fluorada.",
        }},
        {{5, 2}, {
            "        *   Debido a un Muy alto riesgo de caries, se recomienda positivamente ",
            "             un programa de uso de fluoruros adicional a la utilización de pasta ",
            "             dental fluorada.",
        }},
        {{5, 3}, {
            "        *   Se recomienda positivamente un programa de uso de fluoruros ",
            "             (adicional a la utilización de pasta dental fluorada). Debido a un Muy",
            "             alto riesgo de caries se recomienda un programa efectivo de fluoruros.",
        }},
        {{5, 4}, {
            "        *   Se recomienda positivamente la continuación de un programa de ",
            "             fluoruros.",
        }},
        {{5, 5}, {
            "        *   Se recomiendo valorar en este caso el apartado \"Uso de flúor\".",
        }},
        {{6, 1}, {
            "        *   El flujo salival disminuído es el principal problema. Es necesario ",
            "             entender las causas de la disminución en el flujo salival e investigar si",
            "             existen posibilidades de mejora en la situación. Si el uso de fármacos ",
            "             para enfermedades sistémicas es un factor etiológico, debe discutirse,  ",
            "             con el médico del paciente, sobre la existencia de alternativas que ",
            "             no afecten a la secreción salival. Si no puede mejorarse la secreción ",
            "             salival, se deberá invertir esfuerzos en la mejora del resto de ",
            "             parámetros.",
        }},
        {{6, 2}, {
            "        *   l flujo salival disminuído es otro problema. Es necesario entender ",
            "             las causas de la disminución en el flujo salival e investigar si existen",
            "             posibilidades de mejora de este estado.",
        }},
        {{6, 3}, {
            "        *   En este caso se recomienda valorar la secreción de saliva.",
        }},
        {{7, 1}, {
            "        *   La capacidad tamponadora es reducida. Intente conocer las causas. ",
            "             La capacidad tamponadora está relacionada parcialmente con el flujo",
            "             salival. Valore las posibilidades de mejora de esta sitación. El tabaco",
            "             es un factor que afecta negativamente la capacidad tamponadora.",
        }},
        {{7, 2}, {
            "        *   En este caso se recomienda valorar la capacidad tamponadora ",
            "             de la saliva.",
        }},
        {{8, 1}, {
            "        *   En su juicio clínico usted ha indicado un riesgo de caries ",
            "             incrementado (=2). Se requiere valorar la posibilidad de reducir ",
            "             los factores agravantes suplementarios. El estado normal es=1.",
        }},
        {{8, 2}, {
            "        *   En su juicio clínico usted ha indicado un riesgo de caries muy ",
            "             incrementado (=3) lo cual significa que usted está convencido que ",
            "             apareceran lesiones de caries. Un valor de 3 anula el efecto de ",
            "             todos los demás factores. El estado normal es=1.",
        }},
        {{9, 1}, {
            "  En el momento de decidir los factores etiológicos que deben reducirse, ",
            "  es importante entender las RAZONES por las cuales se presentan algunos ",
            "  factores desfavorables. Esta aproximación puede facilitar la valoración ",
            "  de las posibilidades de mejora de uno u otro factor.",
            "",
            "  En este caso de Muy Alto Riesgo de caries, es importante el seguimiento ",
            "  de las actividades emprendidas, para asegurar que se desarrollan de forma ",
            "  efectiva. Se recomienda repetir la evaluación del riesgo de caries después",
            "  de medio año.",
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
