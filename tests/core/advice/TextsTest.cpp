// The stored paragraphs against the texts they must show word for word, and the layout every line keeps.
#include "core/advice/AdviceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using AdviceText::Band;
using AdviceText::Page;
using AdviceText::PageKey;

namespace {

// Builds the page label used in failure messages. Band0020 with key {4, 1} gives "0-20 page 4.1",
// so a failing row can be found in the tables below by band, group and variant.
std::string name(Band band, PageKey key) {
    // Indexed by the enumerator's numeric value, so the labels must stay in the enumerators'
    // order, with values running from 0 to 4. Nothing checks the index: a sixth band without a
    // label here would read past the end of the array.
    static const char* const bands[] = {"0-20", "20-40", "40-60", "60-80", "80-100"};
    return std::string(bands[static_cast<int>(band)]) + " page " + std::to_string(key.group) + "." +
           std::to_string(key.variant);
}

// Looks a page up for the tests that need its text and turns a null result into an exception, so
// callers can use the reference without checking it. GoogleTest by default reports an escaped
// exception as a failure of the running test, and the remaining rows of that test's table are then
// not compared.
const Page& get(Band band, PageKey key) {
    const Page* page = AdviceText::findPage(band, key);
    // An exception is used because GoogleTest's ASSERT macros return without a value and so only
    // compile in functions returning void. The message names the band and key, as the caller's own
    // message is not reached.
    if (!page) throw std::runtime_error("no " + name(band, key));
    return *page;
}

// Copies a page's lines into owned strings, the same type as Quoted::lines, so whole pages compare
// with one EXPECT_EQ and GoogleTest can print both sides when they differ.
std::vector<std::string> lines(const Page& page) {
    // The braces choose the iterator range constructor. It constructs each string directly from a
    // line, which matters because a string_view does not convert to std::string implicitly.
    return {page.lines.begin(), page.lines.end()};
}

// One page with its complete expected text. Spelling, inner double spaces, trailing spaces and the
// places where lines break are all part of the expectation, so an editor that trims or reflows the
// table changes what is tested.
struct Quoted {
    Band band;
    PageKey key;
    // One entry per line, in display order. These pages also serve as the starting text for many
    // rows of sameLines and sameWords, so a change of wording here may need a matching change in
    // the edits listed there.
    std::vector<std::string> lines;
};

// Every line given verbatim, copied as quoted.
const std::vector<Quoted> quotedPages = {
    {Band::Band0020,
     {1, 1},
     {
         "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
         "  urgentes. En este caso, la situación se ve influída por el hecho de tener una ",
         "  secreción salival muy baja junto a una también baja exposición a fluoruros. ",
     }},
    {Band::Band0020,
     {1, 2},
     {
         "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
         "  urgentes. En este caso, la situación se ve influída por el hecho de tener ",
         "  una secreción salival muy baja.",
     }},
    {Band::Band0020,
     {1, 3},
     {
         "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
         "  urgentes. En este caso, la situación se ve influída por el hecho de tener ",
         "  una baja exposición a fluoruros. ",
     }},
    {Band::Band0020,
     {1, 4},
     {
         "  El Velantro indica un riesgo de caries Muy alto. Se requieren medidas ",
         "  urgentes. ",
     }},
    {Band::Band0020,
     {2, 1},
     {
         "  Tenga en cuenta todos los parámetros con valores de 2 y 3 en las casillas",
         "  - ¿Cúal de ellos puede ser más facilmente mejorable? ",
         "  Algunos ejemplos de las acciones a realizar en este caso son: ",
     }},
    {Band::Band0020,
     {3, 1},
     {
         "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
         "             fermentables y a la frecuencia de ingesta es un problema importante ",
         "             - se requiere una mejor \"disciplina dietética\".",
     }},
    {Band::Band0020,
     {3, 2},
     {
         "        *   La situación de la Dieta en relación al contenido en carbohidratos ",
         "             fermentables es un problema importante - se requiere una disminución ",
         "             en la ingesta de estos productos.",
     }},
    {Band::Band0020,
     {3, 3},
     {
         "        *   La situación de la Dieta en relación a la frecuencia de ingesta es un",
         "             problema importante - se requiere una disminución en la frecuencia ",
         "             de ingesta de productos promotores de caries.",
     }},
    {Band::Band0020,
     {3, 4},
     {
         "        *   En este caso es recomendable evaluar ambos factores dietéticos ",
         "             (contenido y frecuencia).",
     }},
    {Band::Band0020,
     {4, 1},
     {
         "        *   La situación bacteriana en relación al acúmulo de placa y al nivel de ",
         "             Estreptococos Mutans tiene una gran influencia - ambos factores ",
         "             deben  ser controlados urgentemente. Se recomienda una mejora de la",
         "             higiene oral y una profilaxis profesional continuada. Se recomienda ",
         "             una sesión de tratamiento con gel de clorhexidina para conseguir una",
         "             reducción  efectiva del nivel de Estreptococos Mutans.",
     }},
    {Band::Band0020,
     {4, 2},
     {
         "        *   La situación bacteriana en relación al acúmulo de placa es uno de ",
         "             los problemas. Se recomienda una mejora de la higiene oral y una ",
         "             profilaxis profesional continuada. ",
     }},
    {Band::Band0020,
     {4, 3},
     {
         "        *   La situación bacteriana en relación al nivel de Estreptococos Mutans",
         "             es uno de los problemas detectados. Se recomienda una sesión de",
         "             tratamiento con gel de clorhexidina para conseguir una reducción ",
         "             efectiva del nivel de Estreptococos Mutans.",
     }},
    {Band::Band0020,
     {4, 4},
     {
         "        *   En este caso es recomendable evaluar ambos \"Factores bacterianos\" ",
         "             (Acúmulo de placa y Nivel de Estreptococos Mutans) para conseguir ",
         "             unas medidas preventivas efectivas.",
     }},
    {Band::Band0020,
     {5, 1},
     {
         "        *   La no utilización de fluoruros complica está situación de forma ",
         "             grave. Se recomienda positivamente un programa de uso de fluoruros",
         "             adicional a la utilización de pasta dental fluorada.",
     }},
    {Band::Band0020,
     {5, 2},
     {
         "        *   Debido a un Muy alto riesgo de caries, se recomienda positivamente ",
         "             un programa de uso de fluoruros adicional a la utilización de pasta ",
         "             dental fluorada.",
     }},
    {Band::Band0020,
     {5, 3},
     {
         "        *   Se recomienda positivamente un programa de uso de fluoruros ",
         "             (adicional a la utilización de pasta dental fluorada). Debido a un Muy",
         "             alto riesgo de caries se recomienda un programa efectivo de fluoruros.",
     }},
    {Band::Band0020,
     {5, 4},
     {
         "        *   Se recomienda positivamente la continuación de un programa de ",
         "             fluoruros.",
     }},
    {Band::Band0020,
     {5, 5},
     {
         "        *   Se recomiendo valorar en este caso el apartado \"Uso de flúor\".",
     }},
    {Band::Band0020,
     {6, 1},
     {
         "        *   El flujo salival disminuído es el principal problema. Es necesario ",
         "             entender las causas de la disminución en el flujo salival e investigar si",
         "             existen posibilidades de mejora en la situación. Si el uso de fármacos ",
         "             para enfermedades sistémicas es un factor etiológico, debe discutirse,  ",
         "             con el médico del paciente, sobre la existencia de alternativas que ",
         "             no afecten a la secreción salival. Si no puede mejorarse la secreción ",
         "             salival, se deberá invertir esfuerzos en la mejora del resto de ",
         "             parámetros.",
     }},
    {Band::Band0020,
     {6, 2},
     {
         "        *   l flujo salival disminuído es otro problema. Es necesario entender ",
         "             las causas de la disminución en el flujo salival e investigar si existen",
         "             posibilidades de mejora de este estado.",
     }},
    {Band::Band0020,
     {6, 3},
     {
         "        *   En este caso se recomienda valorar la secreción de saliva.",
     }},
    {Band::Band0020,
     {7, 1},
     {
         "        *   La capacidad tamponadora es reducida. Intente conocer las causas. ",
         "             La capacidad tamponadora está relacionada parcialmente con el flujo",
         "             salival. Valore las posibilidades de mejora de esta sitación. El tabaco",
         "             es un factor que afecta negativamente la capacidad tamponadora.",
     }},
    {Band::Band0020,
     {7, 2},
     {
         "        *   En este caso se recomienda valorar la capacidad tamponadora ",
         "             de la saliva.",
     }},
    {Band::Band0020,
     {8, 1},
     {
         "        *   En su juicio clínico usted ha indicado un riesgo de caries ",
         "             incrementado (=2). Se requiere valorar la posibilidad de reducir ",
         "             los factores agravantes suplementarios. El estado normal es=1.",
     }},
    {Band::Band0020,
     {8, 2},
     {
         "        *   En su juicio clínico usted ha indicado un riesgo de caries muy ",
         "             incrementado (=3) lo cual significa que usted está convencido que ",
         "             apareceran lesiones de caries. Un valor de 3 anula el efecto de ",
         "             todos los demás factores. El estado normal es=1.",
     }},
    {Band::Band0020,
     {9, 1},
     {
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
    {Band::Band2040,
     {1, 1},
     {
         "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
         "  immediatas. En este caso, la situación se ve influída por el hecho de tener",
         "  una secreción salival muy baja junto a una también baja exposición a ",
         "  fluoruros. ",
     }},
    {Band::Band2040,
     {1, 2},
     {
         "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
         "  immediatas. En este caso, la situación se ve influída por el hecho de tener ",
         "  una secreción salival muy baja.",
     }},
    {Band::Band2040,
     {1, 3},
     {
         "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
         "  immediatas. En este caso, la situación se ve influída por el hecho de tener ",
         "  una baja exposición a fluoruros. ",
     }},
    {Band::Band2040,
     {1, 4},
     {
         "  El Velantro indica un riesgo de caries Alto. Se requieren medidas ",
         "  immediatas.",
     }},
    {Band::Band2040,
     {2, 1},
     {
         "  Tenga en cuenta todos los parámetros con valores introducidos en las ",
         "  casillas de 2 y 3 - ¿Cúal de ellos puede ser más facilmente mejorable? ",
         "  Algunos ejemplos de las acciones a realizar en este caso son:",
     }},
    {Band::Band2040,
     {9, 1},
     {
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
    {Band::Band2040,
     {5, 5},
     {
         "        *   Se recomienda valorar el apartado \"Uso de flúor\" en este caso.",
     }},
    {Band::Band4060,
     {1, 1},
     {
         "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
         "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de",
         "  tener una secreción salival muy baja junto a una también baja exposición a ",
         "  fluoruros. ",
     }},
    {Band::Band4060,
     {1, 2},
     {
         "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
         "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de",
         "  tener una secreción salival muy baja.",
     }},
    {Band::Band4060,
     {1, 3},
     {
         "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
         "  para reducir el riesgo. En este caso, la situación se ve influída por el hecho de ",
         "  tener una baja exposición a fluoruros. ",
     }},
    {Band::Band4060,
     {1, 4},
     {
         "  El Velantro indica un riesgo de caries Moderado. Se recomiendan medidas",
         "  para reducir el riesgo. ",
     }},
    {Band::Band4060,
     {2, 1},
     {
         "  Tenga en cuenta todos los parámetros introducidos con valores de 2 y 3 ",
         "  en las casillas -  ¿Cúal de ellos puede ser más facilmente mejorable? ",
         "  Algunos ejemplos de las acciones a realizar en este caso son:",
     }},
    {Band::Band4060,
     {9, 1},
     {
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
    {Band::Band4060,
     {5, 5},
     {
         "        *   Se recomienda valorar en este caso el \"Uso de flúor\".",
     }},
    {Band::Band6080,
     {1, 1},
     {
         "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
         "  reducir el riesgo aún más. En este caso, la situación se ve influída por el ",
         "  hecho de tener una secreción salival muy baja junto a una también baja ",
         "  exposición a fluoruros. ",
     }},
    {Band::Band6080,
     {1, 2},
     {
         "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
         "  reducir aún más el riesgo de caries. En este caso, la situación se ve influída",
         "  por el hecho de tener una secreción salival muy baja.",
     }},
    {Band::Band6080,
     {1, 3},
     {
         "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
         "  reducir el riesgo aún más. La baja exposición a fluoruros es un factor ",
         "  desfavorable. ",
     }},
    {Band::Band6080,
     {1, 4},
     {
         "  El Velantro indica un riesgo de caries Bajo. Algunas medidas pueden ",
         "  reducir aún más el riesgo.",
     }},
    {Band::Band6080,
     {2, 1},
     {
         "  Si desea disminuir aún más el riesgo, valore todos los parámetros introducidos ",
         "  con valores mayores a 0 y 1 en las casillas - ¿Cúal de ellos puede ser más ",
         "  facilmente mejorable?",
     }},
    {Band::Band6080,
     {4, 4},
     {
         "        *   La evaluación del acúmulo de placa completará la evaluación del riesgo.",
     }},
    {Band::Band6080,
     {5, 1},
     {
         "        *   Se recomienda el uso de pasta dental fluorada como acción preventiva",
         "             básica.",
     }},
    {Band::Band6080,
     {5, 2},
     {
         "        *   Siempre es recomendable evaluar el \"Uso de flúor\".",
     }},
    {Band::Band6080,
     {9, 1},
     {
         "  Deben explicarse al paciente los factores contribuyentes a esta situación ",
         "  positiva. Debe tenerse en cuenta que el perfil de una determinada superficie",
         "  puede ser diferente al perfil global obtenido mediante el Velantro.",
         "",
         "  El Velantro sólo expresa el riesgo global de caries. No tiene en cuenta ",
         "  problemas como la fractura de dientes u obturaciones, o las alteraciones de ",
         "  color que pueden requerir nuevas obturaciones.",
     }},
    {Band::Band80100,
     {1, 1},
     {
         "  El Velantro indica un riesgo de caries Muy Bajo. Debe observarse que ",
         "  la secreción salival es muy baja, lo cual es un factor de riesgo potencial muy",
         "  importante. Tambien existe una baja exposición a fluoruros. ",
     }},
    {Band::Band80100,
     {1, 2},
     {
         "  El Velantro indica un riesgo de caries Muy Bajo. Debe observarse que ",
         "  la secreción salival es muy baja, lo cual es un factor de riesgo potencial muy",
         "  importante.",
     }},
    {Band::Band80100,
     {1, 3},
     {
         "  El Velantro indica un riesgo de caries Muy Bajo. La baja exposición a ",
         "  fluoruros es un factor desfavorable que indica un riesgo potencial. ",
     }},
    {Band::Band80100,
     {1, 4},
     {
         "  El Velantro indica un riesgo de caries Muy Bajo.",
     }},
    {Band::Band80100,
     {4, 3},
     {
         "        *   El nivel de Estreptococos Mutans es alto. Se trata de un factor de ",
         "             riesgo potencial. Mientras el resto de factores continúen siendo ",
         "             favorables, no se requiere una aplicación general de antimicrobianos.",
     }},
    {Band::Band80100,
     {4, 4},
     {
         "        *   La evaluación del acúmulo de placa completará la evaluación ",
         "             del riesgo.",
     }},
    {Band::Band80100,
     {9, 1},
     {
         "  Deben explicarse al paciente los factores contribuyentes a esta situación ",
         "  positiva. Debe tenerse en cuenta que el perfil de una determinada superficie ",
         "  puede ser diferente al perfil global obtenido mediante el Velantro.",
         "",
         "  El Velantro sólo expresa el riesgo global de caries. No tiene en cuenta ",
         "  problemas como la fractura de dientes u obturaciones, o las alteraciones de",
         "  color que pueden requerir nuevas obturaciones.",
     }},
};

// Compares each quoted page as a whole list, so a missing line, a swapped pair or a single lost
// trailing space is enough to fail. The comparison is by bytes of UTF-8: an accented letter stored
// in a different encoding or normal form does not match. A mismatch is recorded and the loop goes
// on to the next page.
TEST(AdviceTexts, QuotedPagesAreStoredExactly) {
    for (const Quoted& quoted : quotedPages)
        EXPECT_EQ(lines(get(quoted.band, quoted.key)), quoted.lines) << name(quoted.band, quoted.key);
}

// Stated line count of every page, in key order, per store.
const std::map<Band, std::vector<std::pair<PageKey, std::size_t>>> statedCounts = {
    {Band::Band0020,
     {{{1, 1}, 3}, {{1, 2}, 3}, {{1, 3}, 3}, {{1, 4}, 2}, {{2, 1}, 3}, {{3, 1}, 3}, {{3, 2}, 3},
      {{3, 3}, 3}, {{3, 4}, 2}, {{4, 1}, 6}, {{4, 2}, 3}, {{4, 3}, 4}, {{4, 4}, 3}, {{5, 1}, 3},
      {{5, 2}, 3}, {{5, 3}, 3}, {{5, 4}, 2}, {{5, 5}, 1}, {{6, 1}, 8}, {{6, 2}, 3}, {{6, 3}, 1},
      {{7, 1}, 4}, {{7, 2}, 2}, {{8, 1}, 3}, {{8, 2}, 4}, {{9, 1}, 13}}},
    {Band::Band2040,
     {{{1, 1}, 4}, {{1, 2}, 3}, {{1, 3}, 3}, {{1, 4}, 2}, {{2, 1}, 3}, {{3, 1}, 3}, {{3, 2}, 3},
      {{3, 3}, 3}, {{3, 4}, 2}, {{4, 1}, 6}, {{4, 2}, 3}, {{4, 3}, 4}, {{4, 4}, 3}, {{5, 1}, 3},
      {{5, 2}, 3}, {{5, 3}, 4}, {{5, 4}, 2}, {{5, 5}, 1}, {{6, 1}, 7}, {{6, 2}, 3}, {{6, 3}, 1},
      {{7, 1}, 4}, {{7, 2}, 2}, {{8, 1}, 3}, {{8, 2}, 4}, {{9, 1}, 12}}},
    {Band::Band4060,
     {{{1, 1}, 4}, {{1, 2}, 3}, {{1, 3}, 3}, {{1, 4}, 2}, {{2, 1}, 3}, {{3, 1}, 3}, {{3, 2}, 3},
      {{3, 3}, 3}, {{3, 4}, 2}, {{4, 1}, 6}, {{4, 2}, 3}, {{4, 3}, 3}, {{4, 4}, 3}, {{5, 1}, 3},
      {{5, 2}, 3}, {{5, 3}, 2}, {{5, 4}, 2}, {{5, 5}, 1}, {{6, 1}, 5}, {{6, 2}, 3}, {{6, 3}, 2},
      {{7, 1}, 4}, {{8, 1}, 3}, {{8, 2}, 4}, {{9, 1}, 12}}},
    {Band::Band6080,
     {{{1, 1}, 4}, {{1, 2}, 3}, {{1, 3}, 3}, {{1, 4}, 2}, {{2, 1}, 3}, {{3, 1}, 3}, {{3, 2}, 3},
      {{3, 3}, 3}, {{3, 4}, 2}, {{4, 1}, 3}, {{4, 2}, 2}, {{4, 3}, 4}, {{4, 4}, 1}, {{5, 1}, 2},
      {{5, 2}, 1}, {{6, 1}, 3}, {{6, 2}, 3}, {{7, 1}, 4}, {{8, 1}, 3}, {{8, 2}, 4}, {{9, 1}, 7}}},
    {Band::Band80100,
     {{{1, 1}, 3}, {{1, 2}, 3}, {{1, 3}, 2}, {{1, 4}, 1}, {{2, 1}, 3}, {{3, 1}, 2}, {{3, 2}, 2},
      {{3, 3}, 2}, {{3, 4}, 2}, {{4, 1}, 2}, {{4, 2}, 2}, {{4, 3}, 3}, {{4, 4}, 2}, {{5, 1}, 2},
      {{5, 2}, 1}, {{6, 1}, 3}, {{6, 2}, 3}, {{7, 1}, 4}, {{8, 1}, 3}, {{8, 2}, 4}, {{9, 1}, 7}}},
};

// Walks each store and its stated list side by side. Equal sizes together with equal keys at each
// position leave no room for a missing, additional, repeated or misplaced page. The lists differ
// by band: 40-60 has 25 pages, having no 7.2, while 60-80 and 80-100 have 21 each. Adding or
// removing a page therefore needs a change in statedCounts as well.
TEST(AdviceTexts, EveryStoreHoldsExactlyItsKeysWithTheStatedLineCounts) {
    for (const auto& [band, counts] : statedCounts) {
        const auto& pages = AdviceText::pages(band);
        // This has to stop the test, because the loop below indexes pages by positions taken from
        // counts and would run past the end of a shorter store. Stopping also means that the bands
        // after this one are not looked at. The key in the label is only a filler, since the
        // failure concerns the whole store.
        ASSERT_EQ(pages.size(), counts.size()) << name(band, {});
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // Comparing by position instead of looking the key up also checks the order of the
            // store. Two exchanged pages would still be found by findPage but fail here, once for
            // each of the two positions.
            EXPECT_EQ(pages[i].key, counts[i].first) << name(band, counts[i].first);
            // The count is stated for each band because the same words may be broken differently:
            // page 6.1 has 8 lines in 0-20 and 7 in 20-40, though sameWords expects the same
            // wording of both.
            EXPECT_EQ(pages[i].lines.size(), counts[i].second) << name(band, counts[i].first);
        }
    }
}

// Counts characters, not bytes, by decoding the UTF-8 into a QString. "está" takes 5 bytes but
// counts as 4, so a line full of accents is not charged twice for them. QString counts UTF-16
// units, so a character outside the basic plane would count as 2.
std::size_t characters(std::string_view utf8) {
    // QString measures in the signed qsizetype, so the length is cast on the way in and the result
    // cast back, which keeps the comparison with 255u unsigned on both sides.
    return static_cast<std::size_t>(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).size());
}

// Checks the layout of all pages in all bands, including those whose text is quoted nowhere in
// this test. Groups 1, 2 and 9 are plain paragraphs indented by two spaces; the other groups are
// bullets with a star on the first line and a deeper indent on the lines that follow.
TEST(AdviceTexts, EveryLineKeepsItsIndentAndLength) {
    // Eight spaces, the star and three spaces make 12 characters, so the text of a bullet's first
    // line starts at index 12. The lines after it use 13 spaces and start one column further
    // right; the two indents are not meant to line up.
    const std::string bullet = "        *   ";
    const std::string continuation(13, ' ');
    for (const Band band : AdviceText::AllBands) {
        for (const Page& page : AdviceText::pages(band)) {
            // Must end the test and not just record a failure: front() and back() are called on
            // these lines further down, and calling them on an empty container is undefined.
            ASSERT_FALSE(page.lines.empty()) << name(band, page.key);
            // The choice depends on the group alone. A new group of plain paragraphs has to be
            // added here, or its lines will be held to the bullet layout and fail.
            const bool framing = page.key.group == 1 || page.key.group == 2 || page.key.group == 9;
            for (std::size_t i = 0; i < page.lines.size(); ++i) {
                const std::string line(page.lines[i]);
                const std::string where = name(band, page.key) + " line " + std::to_string(i + 1);
                // The limit applies to the whole line, indent and trailing spaces included, and is
                // measured in characters. A line of exactly 255 passes.
                EXPECT_LE(characters(line), 255u) << where;
                if (framing) {
                    // Plain paragraphs may be separated by blank lines, which have no indent to
                    // check. Bullet pages get no such exemption, so a blank line inside one fails
                    // the check in the other branch.
                    if (line.empty()) continue;
                    // Requires exactly two leading spaces: with a third one, line[2] is a space
                    // and the check fails. The size test also rejects a line made of the indent
                    // alone, because for a std::string of size 2, line[2] is the terminating null,
                    // which would pass as "not a space".
                    EXPECT_TRUE(line.size() > 2 && line.starts_with("  ") && line[2] != ' ') << where;
                } else {
                    // Only the first line of the page carries the star. A second star line in the
                    // same page would fail, since each later line must begin with 13 spaces, so a
                    // page holds one bullet.
                    const std::string& indent = i == 0 ? bullet : continuation;
                    // The same exact-indent rule as for plain paragraphs. In "        *   La"
                    // index 12 is 'L' and the line passes; one more space before the word would
                    // put a space there and fail. A line with nothing after its indent is rejected
                    // by the size test.
                    EXPECT_TRUE(line.size() > indent.size() && line.starts_with(indent) &&
                                line[indent.size()] != ' ')
                        << where;
                }
            }
            // Needed because the loop skips blank lines in plain paragraphs. Together with the
            // check on the last line, it allows blank lines only between text lines, never at the
            // edges of a page.
            EXPECT_FALSE(page.lines.front().empty()) << name(band, page.key);
            EXPECT_FALSE(page.lines.back().empty()) << name(band, page.key);
        }
    }
}

// States that the page at band and key has the same lines as the page at from and fromKey. The
// reference may itself be checked through another table: 80-100 page 8.2 repeats 60-80, which is
// 20-40 with an edit, which is 0-20 with an edit, and that last one is quoted in full. Changing a
// page in such a chain affects the rows that build on it.
struct SameLines {
    Band band;
    PageKey key;
    Band from;
    // Kept apart from key because a page may repeat a different variant: 40-60 page 5.4 has the
    // lines of page 5.3 in the same band.
    PageKey fromKey;
};

// Pages that repeat another page line for line.
const std::vector<SameLines> sameLines = {
    {Band::Band2040, {3, 2}, Band::Band0020, {3, 2}},  {Band::Band2040, {3, 3}, Band::Band0020, {3, 3}},
    {Band::Band2040, {3, 4}, Band::Band0020, {3, 4}},  {Band::Band2040, {4, 2}, Band::Band0020, {4, 2}},
    {Band::Band2040, {4, 4}, Band::Band0020, {4, 4}},  {Band::Band2040, {5, 1}, Band::Band0020, {5, 1}},
    {Band::Band2040, {5, 4}, Band::Band0020, {5, 4}},  {Band::Band2040, {6, 3}, Band::Band0020, {6, 3}},
    {Band::Band2040, {7, 2}, Band::Band0020, {7, 2}},  {Band::Band2040, {8, 1}, Band::Band0020, {8, 1}},
    {Band::Band4060, {3, 4}, Band::Band0020, {3, 4}},  {Band::Band4060, {4, 2}, Band::Band0020, {4, 2}},
    {Band::Band4060, {5, 4}, Band::Band4060, {5, 3}},  {Band::Band4060, {7, 1}, Band::Band2040, {7, 1}},
    {Band::Band4060, {8, 1}, Band::Band0020, {8, 1}},  {Band::Band4060, {8, 2}, Band::Band2040, {8, 2}},
    {Band::Band6080, {7, 1}, Band::Band2040, {7, 1}},  {Band::Band80100, {2, 1}, Band::Band6080, {2, 1}},
    {Band::Band80100, {3, 4}, Band::Band6080, {3, 4}}, {Band::Band80100, {5, 1}, Band::Band6080, {5, 1}},
    {Band::Band80100, {5, 2}, Band::Band6080, {5, 2}}, {Band::Band80100, {6, 2}, Band::Band6080, {6, 2}},
    {Band::Band80100, {8, 1}, Band::Band6080, {8, 1}}, {Band::Band80100, {8, 2}, Band::Band6080, {8, 2}},
};

// Compares line by line, so breaks and trailing spaces must agree too; a page that only shares the
// wording belongs in sameWords. The check is relative: it holds as well if both pages change in
// the same way, and the text itself is only pinned where the reference is covered by another
// table.
TEST(AdviceTexts, RepeatedPagesRepeatTheirLines) {
    for (const SameLines& same : sameLines)
        EXPECT_EQ(lines(get(same.band, same.key)), lines(get(same.from, same.fromKey)))
            << name(same.band, same.key) << " vs " << name(same.from, same.fromKey);
}

// The page's words joined by single spaces, indents and bullet star left out.
std::string words(const Page& page) {
    // From here on the name means this string and no longer the function. It stays empty until the
    // first word is stored, and both the star rule and the separator below rely on that.
    std::string words;
    for (const std::string_view line : page.lines) {
        std::size_t at = 0;
        // Each round skips spaces, then takes one word. The position starts afresh on each line,
        // so a line break separates words just as a space does.
        while (at < line.size()) {
            // Skipping the whole run removes indents and reduces repeated spaces to one. Page 4.1
            // of 0-20 has two spaces in "deben  ser", and the edit in sameWords finds it as "deben
            // ser" only because of this.
            while (at < line.size() && line[at] == ' ')
                ++at;
            // For the last word on a line find returns npos, which the minimum turns into the
            // line's length, so end is always a valid position.
            const std::size_t end = std::min(line.find(' ', at), line.size());
            // Trailing spaces take the position to the end of the line with no word left. Both
            // positions are then equal, and without this test a stray separator would be added to
            // the result.
            if (end > at) {
                const std::string_view word = line.substr(at, end - at);
                // A star is dropped only while nothing has been collected, which is where the
                // bullet stands; one later in the text would be kept as a word. The separator goes
                // before each word but the first, so the result has no space at either end.
                if (!(word == "*" && words.empty())) words += (words.empty() ? "" : " ") + std::string(word);
            }
            // Leaves the position on the space after the word, or at the line's end. The next
            // round steps over that space, so the loop always moves forward.
            at = end;
        }
    }
    return words;
}

// States that a page has the words of the reference page once the edits are applied. Line breaks
// and spacing are left out of the comparison. An empty edit list means the wording is the same and
// only the layout may differ.
struct SameWords {
    Band band;
    PageKey key;
    Band from;
    PageKey fromKey;
    // Pairs of text to find and its replacement, applied in order. The text to find must be
    // written with single spaces and may run across a line break of the page, because it is
    // searched in the output of words().
    std::vector<std::pair<std::string, std::string>> edits;
};

// Pages worded like another page, with the listed changes and free line breaks.
const std::vector<SameWords> sameWords = {
    {Band::Band2040, {3, 1}, Band::Band0020, {3, 1}, {}},
    {Band::Band2040,
     {4, 1},
     Band::Band0020,
     {4, 1},
     {{"deben ser controlados urgentemente.", "deben ser controlados."},
      {"Se recomienda una sesión", "Se puede valorar la realización de una sesión"}}},
    {Band::Band2040,
     {4, 3},
     Band::Band0020,
     {4, 3},
     {{"Se recomienda una sesión", "Se puede valorar la realización de una sesión"}}},
    {Band::Band2040, {5, 2}, Band::Band0020, {5, 2}, {{"Muy alto riesgo", "Alto riesgo"}}},
    {Band::Band2040, {5, 3}, Band::Band0020, {5, 3}, {{"Muy alto riesgo", "Alto riesgo"}}},
    {Band::Band2040, {6, 1}, Band::Band0020, {6, 1}, {}},
    {Band::Band2040,
     {6, 2},
     Band::Band0020,
     {6, 2},
     {{"l flujo", "El flujo"}, {"de este estado.", "de esta situación."}}},
    {Band::Band2040, {7, 1}, Band::Band0020, {7, 1}, {{"sitación", "situación"}}},
    {Band::Band2040, {8, 2}, Band::Band0020, {8, 2}, {{"apareceran", "aparecerán"}}},
    {Band::Band6080, {8, 2}, Band::Band2040, {8, 2}, {{"convencido que", "convencido de que"}}},
    {Band::Band80100,
     {6, 1},
     Band::Band6080,
     {6, 1},
     {{"mejora en la situación.", "mejora de esta situación."}}},
    {Band::Band80100, {7, 1}, Band::Band2040, {7, 1}, {{"negativamente la", "negativamente a la"}}},
};

// Builds the expected wording from the reference page and its edits, then compares it with the
// stored page. The reference is the starting point, so edits run from the reference to the page
// and not the other way round.
TEST(AdviceTexts, RewordedPagesDifferOnlyByTheirEdits) {
    for (const SameWords& same : sameWords) {
        std::string expected = words(get(same.from, same.fromKey));
        // Edits add up: each search runs on the text left by the ones before it, so an edit must
        // not look for words that an earlier one has replaced.
        for (const auto& [from, to] : same.edits) {
            // Only the first match is replaced, so the text must be long enough to hit the right
            // place. Page 4.1 of 0-20 has "Se recomienda una mejora" before "Se recomienda una
            // sesión", which is why the edit includes "sesión". In page 6.2, "l flujo" also occurs
            // later inside "el flujo", but the match at the very start comes first.
            const std::size_t at = expected.find(from);
            // An edit that finds nothing means the reference wording has changed. The test stops
            // here, since replace at npos would throw, and the message shows the text that was
            // looked for.
            ASSERT_NE(at, std::string::npos) << name(same.band, same.key) << ": " << from;
            expected.replace(at, from.size(), to);
        }
        // Line breaks do not matter here: page 5.3 has 3 lines in 0-20 and 4 in 20-40 and still
        // has to match. How many lines each has is checked against statedCounts.
        EXPECT_EQ(words(get(same.band, same.key)), expected) << name(same.band, same.key);
    }
}

// A fragment that has to appear in a page. It fixes part of the wording without the full text, so
// the rest of the page may change unnoticed by this check, and one page may have several rows.
struct Phrase {
    Band band;
    PageKey key;
    // Compared byte for byte with single lines, so case, accents and full stops count. Unlike the
    // edits in sameWords, it must not run across a line break; choose a piece that fits within one
    // line.
    std::string text;
};

// Phrases that must stand on one line of the page as written.
const std::vector<Phrase> phrases = {
    {Band::Band2040, {4, 1}, "deben ser controlados"},
    {Band::Band2040, {4, 1}, "Se puede valorar la realización"},
    {Band::Band2040, {4, 3}, "Se puede valorar la realización"},
    {Band::Band2040, {6, 2}, "El flujo salival disminuído es otro problema"},
    {Band::Band2040, {6, 2}, "de esta situación."},
    {Band::Band4060, {3, 1}, "disciplina dietética"},
    {Band::Band4060, {3, 1}, "supondría una mejora."},
    {Band::Band4060, {3, 2}, "supondría una mejora"},
    {Band::Band4060, {4, 1}, "una clara influencia"},
    {Band::Band4060, {4, 1}, "debe considerarse la aplicación tópica de fluoruros y"},
    {Band::Band4060, {4, 3}, "debe considerarse la aplicación tópica de fluoruros y"},
    {Band::Band4060, {4, 4}, "Factores bacterianos"},
    {Band::Band4060, {6, 2}, "de este estado."},
    {Band::Band6080, {3, 1}, "es un factor que contribuye"},
    {Band::Band6080, {3, 1}, "disciplina dietética"},
    {Band::Band6080, {3, 1}, "supondría una mejora."},
    {Band::Band6080, {4, 1}, "contribuye a elevar el riesgo de caries"},
    {Band::Band6080, {4, 3}, "Aunque el riesgo de caries es bajo, el nivel de Estreptococos Mutans"},
    {Band::Band6080, {6, 1}, "La secreción salival es baja."},
    {Band::Band6080, {6, 2}, "La secreción salival es baja."},
    {Band::Band6080, {8, 1}, "El estado normal es=1."},
    {Band::Band80100, {3, 1}, "puede ser mejorada."},
    {Band::Band80100, {4, 1}, "puede mejorarse."},
    {Band::Band80100, {4, 2}, "mejorarse con mejores medidas de higiene oral."},
    {Band::Band80100, {6, 1}, "de mejora de esta situación."},
};

// Looks for each phrase line by line in the raw text, not in the joined words. Rewrapping a page
// so that a phrase is split over two lines therefore fails, even with the wording untouched. Two
// checks on line endings follow the loop, for details that a search inside the line cannot show.
TEST(AdviceTexts, DescribedPagesCarryTheirPhrasesOnOneLine) {
    for (const Phrase& phrase : phrases) {
        bool found = false;
        // get returns a reference to the stored page, so the lines being walked outlive the call.
        // If it returned a copy, that temporary could be gone before the loop body runs.
        for (const std::string_view line : get(phrase.band, phrase.key).lines)
            found = found || line.find(phrase.text) != std::string_view::npos;
        // Recorded without stopping, so one run lists all phrases that were not found, each with
        // its page.
        EXPECT_TRUE(found) << name(phrase.band, phrase.key) << ": " << phrase.text;
    }
    // Written without a closing full stop.
    EXPECT_TRUE(get(Band::Band4060, {3, 2}).lines.back().ends_with("supondría una mejora"));
    // The second line break falls after the dash, not before it.
    EXPECT_TRUE(get(Band::Band2040, {3, 1}).lines[1].ends_with("importante -"));
}

} // namespace
