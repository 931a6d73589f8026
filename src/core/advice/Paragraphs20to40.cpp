// Paragraphs for a green share above 20 % up to 40 %: a high caries risk.
#include "core/advice/AdviceText.h"

namespace AdviceText {

// Builds the high-risk advice table once, on the first call, and hands out a reference to that
// same static table from then on, which stays valid until the program's statics are destroyed.
// Each entry pairs a two-number key with its ready-wrapped Spanish lines; in section 1, {1, 1}
// covers very low saliva with low fluoride, {1, 2} saliva alone, {1, 3} fluoride alone and {1, 4}
// neither. Where the wording matches the table for the lowest shares, sameLinesAs takes it from
// pages0020() under the same key, so an edit there shows here too. Hence pages0020() must not call
// back into this function while its own table is being built.
const std::vector<Page>& pages2040() {
    // clang-format off
    static const std::vector<Page> pages = {
        {{1, 1}, {
            "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
            "  immediatas. En este caso, la situación se ve influída por el hecho de tener",
            "  una secreción salival muy baja junto a una también baja exposición a ",
            "  fluoruros. ",
        }},
        {{1, 2}, {
            "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
            "  immediatas. En este caso, la situación se ve influída por el hecho de tener ",
            "  una secreción salival muy baja.",
        }},
        {{1, 3}, {
            "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
            "  immediatas. En este caso, la situación se ve influída por el hecho de tener ",
            "  una baja exposición a fluoruros. ",
        }},
        {{1, 4}, {
            "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
            "  immediatas.",
        }},
        {{2, 1}, {
            "  Tenga en cuenta todos los parámetros con valores introducidos en las ",
            "  casillas de 2 y 3 - ¿Cúal de ellos puede ser más facilmente mejorable? ",
            "  Algunos ejemplos de las acciones a realizar en este caso son:",
        }},
        {{3, 1}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables y a la frecuencia de ingesta es un problema importante -",
            "             se requiere una mejor \"disciplina dietética\".",
        }},
        {{3, 2}, sameLinesAs(pages0020(), {3, 2})},
        {{3, 3}, sameLinesAs(pages0020(), {3, 3})},
        {{3, 4}, sameLinesAs(pages0020(), {3, 4})},
        {{4, 1}, {
            "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
            "             Estreptococos Mutans tiene una gran influencia - ambos factores ",
            "             deben ser controlados. Se recomienda una mejora de la higiene oral y",
            "             una profilaxis profesional continuada. Se puede valorar la realización ",
            "             de una sesión de tratamiento con gel de clorhexidina para conseguir una",
            "             reducción  efectiva del nivel de Estreptococos Mutans.",
        }},
        {{4, 2}, sameLinesAs(pages0020(), {4, 2})},
        {{4, 3}, {
            "        *   La situación bacteriana en relación al nivel de Estreptococos Mutans",
            "             es uno de los problemas detectados. Se puede valorar la realización",
            "             de una sesión de tratamiento con gel de clorhexidina para conseguir una ",
            "             reducción efectiva del nivel de Estreptococos Mutans.",
        }},
        {{4, 4}, sameLinesAs(pages0020(), {4, 4})},
        {{5, 1}, sameLinesAs(pages0020(), {5, 1})},
        {{5, 2}, {
            "        *   Debido a un Alto riesgo de caries, se recomienda positivamente ",
            "             un programa de uso de fluoruros adicional a la utilización de pasta ",
            "             dental fluorada.",
        }},
        {{5, 3}, {
            "        *   Se recomienda positivamente un programa de uso de fluoruros ",
            "             (adicional a la utilización de pasta dental fluorada). Debido a un",
            "             Alto riesgo de caries se recomienda un programa efectivo de ",
            "             fluoruros.",
        }},
        {{5, 4}, sameLinesAs(pages0020(), {5, 4})},
        {{5, 5}, {
            "        *   Se recomienda valorar el apartado \"Uso de flúor\" en este caso.",
        }},
        {{6, 1}, {
            "        *   El flujo salival disminuído es el principal problema. Es necesario entender ",
            "             las causas de la disminución en el flujo salival e investigar si existen ",
            "             posibilidades de mejora en la situación. Si el uso de fármacos para ",
            "             enfermedades sistémicas es un factor etiológico, debe discutirse, con el ",
            "             médico del paciente, sobre la existencia de alternativas que no afecten ",
            "             a la secreción salival. Si no puede mejorarse la secreción salival, se ",
            "             deberá invertir esfuerzos en la mejora del resto de parámetros.",
        }},
        {{6, 2}, {
            "        *   El flujo salival disminuído es otro problema. Es necesario entender ",
            "             las causas de la disminución en el flujo salival e investigar si existen",
            "             posibilidades de mejora de esta situación.",
        }},
        {{6, 3}, sameLinesAs(pages0020(), {6, 3})},
        {{7, 1}, {
            "        *   La capacidad tamponadora es reducida. Intente conocer las causas. ",
            "             La capacidad tamponadora está relacionada parcialmente con el flujo",
            "             salival. Valore las posibilidades de mejora de esta situación. El tabaco",
            "             es un factor que afecta negativamente la capacidad tamponadora.",
        }},
        {{7, 2}, sameLinesAs(pages0020(), {7, 2})},
        {{8, 1}, sameLinesAs(pages0020(), {8, 1})},
        {{8, 2}, {
            "        *   En su juicio clínico usted ha indicado un riesgo de caries muy ",
            "             incrementado (=3) lo cual significa que usted está convencido que ",
            "             aparecerán lesiones de caries. Un valor de 3 anula el efecto de ",
            "             todos los demás factores. El estado normal es=1.",
        }},
        {{9, 1}, {
            "  En el momento de decidir los factores etiológicos que deben reducirse, es",
            "  importante entender las RAZONES por las cuales se presentan algunos ",
            "  factores desfavorables. Esta aproximación puede facilitar la valoración de ",
            "  las posibilidades de mejora de uno u otro factor.",
            "",
            "  En este caso de Alto Riesgo de caries, es importante el seguimiento de las",
            "  actividades emprendidas, para asegurar que se desarrollan de forma efectiva.",
            "  Se recomienda repetir la evaluación del riesgo de caries después de medio año.",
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
