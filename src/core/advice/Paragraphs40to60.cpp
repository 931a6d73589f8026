// Paragraphs for a green share above 40 % up to 60 %: a moderate caries risk.
#include "core/advice/AdviceText.h"

namespace AdviceText {

// Supplies the moderate-risk wording from a static table that is filled on the first call and
// shared by later ones. Filling it also calls pages0020() and pages2040(), because shared
// paragraphs are borrowed by key: {3, 4}, {4, 2} and {8, 1} come from the former, {7, 1} and {8,
// 2} from the latter. A change to pages2040() {7, 1} therefore appears here as well, and borrowing
// must stay one-way, since a cycle would re-enter a static still being initialised. Section 7 has
// a single variant here, whereas pages2040() has two, so a key valid in one table need not exist
// in another. {5, 3} and {5, 4} carry identical text written out twice, so a wording change meant
// for both must be made in both.
const std::vector<Page>& pages4060() {
    // clang-format off
    static const std::vector<Page> pages = {
        {{1, 1}, {
            "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
            "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de",
            "  tener una secreción salival muy baja junto a una también baja exposición a ",
            "  fluoruros. ",
        }},
        {{1, 2}, {
            "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
            "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de",
            "  tener una secreción salival muy baja.",
        }},
        {{1, 3}, {
            "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
            "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de ",
            "  tener una baja exposición a fluoruros. ",
        }},
        {{1, 4}, {
            "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
            "  para reducir el riesgo. ",
        }},
        {{2, 1}, {
            "  Tenga en cuenta todos los parámetros introducidos con valores de 2 y 3 ",
            "  en las casillas -  ¿Cúal de ellos puede ser más facilmente mejorable? ",
            "  Algunos ejemplos de las acciones a realizar en este caso son:",
        }},
        {{3, 1}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables y a la frecuencia de ingesta es un problema - una mejor ",
            "             \"disciplina dietética\" supondría una mejora.",
        }},
        {{3, 2}, {
            "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
            "             fermentables es un problema - una disminución en la ingesta de estos ",
            "             productos supondría una mejora",
        }},
        {{3, 3}, {
            "        *   La situación de la Dieta en relación a la frecuencia de ingesta es un",
            "             problema - se recomienda una disminución en la frecuencia de ingesta ",
            "             de productos promotores de caries.",
        }},
        {{3, 4}, sameLinesAs(pages0020(), {3, 4})},
        {{4, 1}, {
            "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
            "             Estreptococos Mutans tiene una clara influencia - ambos factores ",
            "             deben ser controlados. Se recomienda una mejora de la higiene oral y ",
            "             una profilaxis profesional continuada. Si se observa la progresión de ",
            "             alguna lesión, debe considerarse la aplicación tópica de fluoruros y ",
            "             de clorhexidina.",
        }},
        {{4, 2}, sameLinesAs(pages0020(), {4, 2})},
        {{4, 3}, {
            "        *   La situación bacteriana en relación al nivel de Estreptococos Mutans",
            "             es uno de los problemas detectados. Si se observa la progresión de alguna ",
            "             lesión, debe considerarse la aplicación tópica de fluoruros y de clorhexidina.",
        }},
        {{4, 4}, {
            "        *   La evaluación de ambos \"Factores bacterianos\" (Acúmulo de placa y ",
            "             Nivel de Estreptococos Mutans) permitiría una valoración más completa ",
            "             del riesgo de caries.",
        }},
        {{5, 1}, {
            "        *   La no utilización de fluoruros complica esta situación. Se recomienda ",
            "             el uso de pasta dental fluorada como acción preventiva ",
            "             básica.",
        }},
        {{5, 2}, {
            "        *   Un programa de uso de fluoruros adicional a la utilización de pasta ",
            "             dental fluorada es una posible acción para reducir el riesgo de ",
            "             caries.",
        }},
        {{5, 3}, {
            "        *   El programa de uso de fluoruros (adicional a la pasta dental fluorada) ",
            "             es una importante contribución preventiva.",
        }},
        {{5, 4}, {
            "        *   El programa de uso de fluoruros (adicional a la pasta dental fluorada) ",
            "             es una importante contribución preventiva.",
        }},
        {{5, 5}, {
            "        *   Se recomienda valorar en este caso el \"Uso de flúor\".",
        }},
        {{6, 1}, {
            "        *   El flujo salival disminuído es un problema. Es necesario entender las ",
            "             causas de la disminución en el flujo salival e investigar si existen ",
            "             posibilidades de mejora en la situación. Si no puede mejorarse la ",
            "             secreción salival, se deberá invertir esfuerzos en la mejora del resto ",
            "             de parámetros.",
        }},
        {{6, 2}, {
            "        *   El flujo salival disminuído es un problema. Es necesario entender las ",
            "             causas de la disminución en el flujo salival e investigar si existen ",
            "             posibilidades de mejora de este estado.",
        }},
        {{6, 3}, {
            "        *   La medición de la secreción salival mostrará si existe otro factor ",
            "             etiológico importante.",
        }},
        {{7, 1}, sameLinesAs(pages2040(), {7, 1})},
        {{8, 1}, sameLinesAs(pages0020(), {8, 1})},
        {{8, 2}, sameLinesAs(pages2040(), {8, 2})},
        {{9, 1}, {
            "  En el momento de decidir los factores etiológicos que deben reducirse, es ",
            "  importante entender las RAZONES por las cuales se presentan algunos factores",
            "  desfavorables. Esta aproximación puede facilitar la valoración de las ",
            "  posibilidades de mejora de uno u otro factor.",
            "",
            "  En este caso de Alto Riesgo de caries, es importante el seguimiento de las",
            "  actividades emprendidas,  para asegurar que se desarrollan de forma efectiva.",
            "  Se recomienda repetir la evaluación del riesgo de caries después de medio año.",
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
