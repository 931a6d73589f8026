/*
 * Supplies the fixed list of rows from which the main window is built, along with the toolbar's
 * order and the key for the chart. make() appends the rows one after another, and their position
 * matters: a row that names a parent comes after the row that fills that parent's slot. Repeated
 * groups come from loops in which one index picks the name, slot, geometry and text together, so
 * the arrays behind them must stay in step. controlTable() runs make() once and hands out that
 * same vector from then on.
 */
#include "gui/mainwindow/MainWindowTable.h"
#include "core/chart/SectorColours.h"
#include "core/text/Texts.h"

namespace MainWindowTable {
namespace {

namespace G = MainWindowGeometry;

// The number is appended in decimal without padding, so numbered("Label", 33) gives Label33.
QString numbered(const char* stem, std::size_t n) {
    return QLatin1String(stem) + QString::number(n);
}

// Left to right along the toolbar.
constexpr std::array<int, 7> ToolButtonNumbers = {1, 4, 2, 3, 8, 5, 7};
// Salir, Nuevo, Sobre, Ayuda, Notas, Interpretación, Imprimir: the desktop's usual keys where there is one,
// and none that a line edit takes for itself (Ctrl+E, Ctrl+D and others on X11).
const std::array<QKeySequence, 7> ToolButtonKeys = {
    QKeySequence(Qt::CTRL | Qt::Key_Q),   QKeySequence(Qt::CTRL | Qt::Key_N),
    QKeySequence(Qt::SHIFT | Qt::Key_F1), QKeySequence(Qt::Key_F1),
    QKeySequence(Qt::CTRL | Qt::Key_T),   QKeySequence(Qt::CTRL | Qt::Key_I),
    QKeySequence(Qt::CTRL | Qt::Key_P)};

// The design's hint with the button's key after it, as menus show theirs.
QString withKey(const QString& hint, const QKeySequence& key) {
    // PortableText spells the key the same way in every locale, so the exit button's hint ends in
    // (Ctrl+Q). No space is added before the bracket.
    return hint + QLatin1Char('(') + key.toString(QKeySequence::PortableText) + QLatin1Char(')');
}

using C = MainWindowControls;

// Members that a row leaves out keep the defaults of Control: no parent means the client area, and
// fontPixels 0 means the parent's font. The designated initialisers must follow the order in which
// Control declares its members, or the code does not compile.
std::vector<Control> make() {
    std::vector<Control> t;
    t.reserve(120);

    // Toolbar and settings.
    t.push_back({.name = "Panel3", .slot = into(&C::toolbar), .bevel = Bevel::Raised});
    // Index i ties five things together: at 1 it gives SpeedButton4, newButton, the second left
    // edge, the second icon and hint, and Ctrl+N. Moving a button therefore means changing every
    // one of these arrays alike. The test for 7 below is on the number in the object name, not on
    // the index; it holds at i = 6, which is printButton.
    for (std::size_t i = 0; i < ToolButtonNumbers.size(); ++i) {
        t.push_back({.name = numbered("SpeedButton", static_cast<std::size_t>(ToolButtonNumbers[i])),
                     .slot = into(ToolbarOrder[i]),
                     .parent = into(&C::toolbar),
                     .place = {G::ToolButtonLefts[i], G::ToolButtonTop, G::ToolButtonSide, G::ToolButtonSide},
                     .text = QLatin1String(G::ToolButtonIcons[i]),
                     .hint = withKey(Texts::ToolbarHints[i], ToolButtonKeys[i]),
                     .hintDisplay = Hint::Shown,
                     // Print starts disabled; the first chart refresh disables Advice too.
                     .options = ToolButtonNumbers[i] == 7 ? Disabled : 0u,
                     .shortcut = ToolButtonKeys[i]});
    }
    t.push_back({.name = "Panel5", .slot = into(&C::settingsPanel), .parent = into(&C::toolbar)});
    t.push_back({.name = "Label22",
                 .slot = into(&C::areaCaption),
                 .parent = into(&C::settingsPanel),
                 .place = G::AreaCaption,
                 .fontPixels = 13,
                 .text = Texts::AreaCaption,
                 .hint = Texts::AreaHint,
                 .hintDisplay = Hint::Shown});
    // The row carries no entries, since Control has no member for them; the combo has to be filled
    // after it is built. The hint sits on the caption alone.
    t.push_back({.name = "ComboBox2",
                 .slot = into(&C::areaCombo),
                 .parent = into(&C::settingsPanel),
                 .place = G::AreaCombo,
                 .fontPixels = 16});
    t.push_back({.name = "Label21",
                 .slot = into(&C::groupCaption),
                 .parent = into(&C::settingsPanel),
                 .place = G::GroupCaption,
                 .fontPixels = 13,
                 .text = Texts::GroupCaption,
                 .hint = Texts::GroupHint,
                 .hintDisplay = Hint::Shown});
    t.push_back({.name = "ComboBox1",
                 .slot = into(&C::groupCombo),
                 .parent = into(&C::settingsPanel),
                 .place = G::GroupCombo,
                 .fontPixels = 16});

    // Factor panel: caption, range label, edit and spin button per row.
    t.push_back({.name = "Panel2", .slot = into(&C::factorPanel), .fontPixels = 16, .bevel = Bevel::Raised});
    // Each pass adds four rows for one factor. Arrays count from 0 and object names from 1, so i =
    // 2 gives Label3, Label13, MaskEdit3 and SpinButton3. The slots hold ten controls per kind and
    // are reached with at(), so an eleventh factor row would throw when its slot is first used,
    // not here.
    for (std::size_t i = 0; i < G::FactorRows.size(); ++i) {
        const std::size_t n = i + 1;
        const G::FactorRowPlace& row = G::FactorRows[i];
        const Texts::FactorRow& texts = Texts::Factors[i];
        // Liberation Sans runs wider than the design font; a long caption wraps rather than hide under its
        // edit. Dieta, contenido is drawn a little larger than the other captions.
        t.push_back({.name = numbered("Label", n),
                     .slot = into(&C::factorCaptions, i),
                     .parent = into(&C::factorPanel),
                     .place = {G::CaptionLeft, row.captionTop, G::CaptionWidth, G::CaptionHeight},
                     .fontPixels = n == 3 ? 15 : 13,
                     .text = texts.caption,
                     .hint = texts.captionHint,
                     .hintDisplay = Hint::Shown,
                     .options = Wrap | TopAlign});
        // Range labels continue the numbering after the ten captions, hence n + 10. Zero width and
        // height let the label take the size of its text.
        t.push_back({.name = numbered("Label", n + 10),
                     .slot = into(&C::rangeLabels, i),
                     .parent = into(&C::factorPanel),
                     .place = {G::RangeLeft, row.rangeTop, 0, 0},
                     .fontPixels = 16,
                     .text = texts.range,
                     .hint = texts.rangeHint,
                     .hintDisplay = Hint::Shown});
        // The tenth edit starts with 1 and the others with a single space, which is not the same
        // as an empty text for code that compares it.
        t.push_back({.name = numbered("MaskEdit", n),
                     .slot = into(&C::factorEdits, i),
                     .parent = into(&C::factorPanel),
                     .place = {G::EditLeft, row.editTop, G::EditWidth, G::EditHeight},
                     .fontPixels = 24,
                     .text = n == 10 ? QStringLiteral("1") : QStringLiteral(" ")});
        // Uses the edit's top, so the two stay level when a row is moved.
        t.push_back({.name = numbered("SpinButton", n),
                     .slot = into(&C::spinButtons, i),
                     .parent = into(&C::factorPanel),
                     .place = {G::SpinLeft, row.editTop, G::SpinWidth, G::SpinHeight}});
    }

    // Chart area. The frame comes first so that it lies below the identification block.
    t.push_back({.name = "Panel4", .slot = into(&C::chartArea), .bevel = Bevel::Raised});
    t.push_back({.name = "Bevel1",
                 .slot = into(&C::chartFrame),
                 .parent = into(&C::chartArea),
                 .place = G::Bevel1,
                 .bevel = Bevel::Box});
    t.push_back({.name = "Panel12",
                 .slot = into(&C::identBlock),
                 .parent = into(&C::chartArea),
                 .place = G::IdentBlock,
                 .hint = Texts::IdentHint,
                 .hintDisplay = Hint::Shown});
    // Gives Label33 to Label36. The size is left at zero so that it follows the text, and
    // PlainText keeps a typed < from being read as the start of a tag.
    for (std::size_t i = 0; i < G::IdentLabelTops.size(); ++i) {
        t.push_back({.name = numbered("Label", 33 + i),
                     .slot = into(&C::identCaptions, i),
                     .parent = into(&C::identBlock),
                     .place = {G::IdentLabelLeft, G::IdentLabelTops[i], 0, 0},
                     .fontPixels = 13,
                     .text = Texts::IdentCaptions[i],
                     .hintDisplay = Hint::Silent,
                     .options = PlainText});
    }

    // Legend: entries green, blue, red, light blue, yellow. Green and yellow carry the keys of the help
    // notes and show no hint window; their swatches and captions have no hint of their own, so the key
    // holds over the whole entry.
    t.push_back({.name = "Panel6",
                 .slot = into(&C::legend),
                 .parent = into(&C::chartArea),
                 .place = {G::LegendLeft, 0, G::LegendWidth, G::LegendHeight},
                 .bevel = Bevel::Lowered});
    // The panel numbers are not consecutive, so they are looked up: i = 1 gives Panel8 and i = 4
    // gives Panel11. Swatches and captions are numbered straight through from i instead, as Shape2
    // and Label24 for i = 1.
    constexpr std::array<int, 5> entryPanels = {1, 8, 9, 10, 11};
    // The swatches' design brushes; the pens set at start-up cover the first four.
    const std::array<QColor, 5> brushes = {Qt::green, Qt::blue, Qt::red, QColor(0, 128, 255),
                                           QColor(SectorColours::Yellow)};
    // The entry's panel is added before its swatch and caption, because both name it as their
    // parent.
    for (std::size_t i = 0; i < entryPanels.size(); ++i) {
        const G::LegendEntryPlace& place = G::LegendEntries[i];
        const Texts::LegendEntry& legend = Texts::Legend[i];
        const bool isKey = i == 0 || i == 4;
        const QString entry = numbered("Panel", static_cast<std::size_t>(entryPanels[i]));
        // For blue, i = 1, the panel shows entryHint in a window while swatch and caption carry
        // swatchHint silently. For green, i = 0, the panel carries entryHint silently and the two
        // children get an empty hint with Hint::None.
        const QString ownHint = isKey ? QString() : legend.swatchHint;
        const Hint ownDisplay = isKey ? Hint::None : Hint::Silent;
        t.push_back({.name = entry,
                     .slot = into(&C::legendEntries, i),
                     .parent = into(&C::legend),
                     .place = place.panel,
                     .hint = legend.entryHint,
                     .hintDisplay = isKey ? Hint::Silent : Hint::Shown});
        // Only the yellow swatch gets a pen here, in the colour of its brush, so its outline does
        // not stand out. The others pass a default QColor, which is invalid and stands for black.
        t.push_back({.name = numbered("Shape", i + 1),
                     .slot = into(&C::swatches, i),
                     .parent = into(&C::legendEntries, i),
                     .place = {G::SwatchLeft, place.swatchTop, G::SwatchSide, G::SwatchSide},
                     .hint = ownHint,
                     .hintDisplay = ownDisplay,
                     .brush = brushes[i],
                     .pen = i == 4 ? QColor(SectorColours::Yellow) : QColor()});
        // The caption's width is what the panel leaves between the left and right margins, so it
        // follows when a panel is resized. Wrap breaks the text within that width.
        t.push_back(
            {.name = numbered("Label", 23 + i),
             .slot = into(&C::legendCaptions, i),
             .parent = into(&C::legendEntries, i),
             .place = {G::LegendCaptionLeft, place.captionTop,
                       place.panel.width - G::LegendCaptionLeft - G::LegendCaptionRight, place.captionHeight},
             .fontPixels = 13,
             .text = legend.caption,
             .hint = ownHint,
             .hintDisplay = ownDisplay,
             .options = Wrap});
    }

    t.push_back(
        {.name = "PieFlytt1", .slot = into(&C::chart), .parent = into(&C::chartArea), .fontPixels = 20});
    // Comes after the chart in the same parent, so it lies over it.
    t.push_back({.name = "Panel7",
                 .slot = into(&C::placeholder),
                 .parent = into(&C::chartArea),
                 .place = {0, 0, G::PlaceholderWidth, G::PlaceholderHeight}});
    // Lines are evenly spaced: the third, i = 2, starts two steps below PlaceholderLineTop. The
    // cast keeps std::size_t from turning the sum unsigned.
    for (std::size_t i = 0; i < Texts::Placeholder.size(); ++i) {
        t.push_back({.name = numbered("Label", 28 + i),
                     .slot = into(&C::placeholderLines, i),
                     .parent = into(&C::placeholder),
                     .place = {0, G::PlaceholderLineTop + static_cast<int>(i) * G::PlaceholderLineStep,
                               G::PlaceholderWidth, G::PlaceholderLineHeight},
                     .fontPixels = 16,
                     .text = Texts::Placeholder[i],
                     .options = Centred});
    }

    // The help notes lie over the whole window, not inside the chart area.
    t.push_back({.name = "Memo1",
                 .slot = into(&C::greenNote),
                 .place = {0, 0, G::GreenNoteWidth, G::GreenNoteHeight},
                 .fontPixels = 11,
                 .text = Texts::GreenNoteLines.join(QLatin1Char('\n'))});
    // The lines are joined because Control holds a single text; no newline follows the last one.
    t.push_back({.name = "Memo2",
                 .slot = into(&C::yellowNote),
                 .place = {G::YellowNoteLeft, 0, G::YellowNoteWidth, G::YellowNoteHeight},
                 .fontPixels = 11,
                 .text = Texts::YellowNoteLines.join(QLatin1Char('\n'))});
    return t;
}

} // namespace

// Must match ToolButtonNumbers entry by entry, since make() pairs the two by index. The extern
// declaration in the header gives this constant external linkage, which a const at namespace scope
// would otherwise lack.
const std::array<QToolButton * MainWindowControls::*, 7> ToolbarOrder = {
    &C::exitButton,  &C::newButton,    &C::aboutButton, &C::helpButton,
    &C::notesButton, &C::adviceButton, &C::printButton};

// Must differ from the keys in ToolButtonKeys: Qt treats a sequence shared by two active shortcuts
// as ambiguous and triggers neither in the normal way.
QKeySequence chartKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_R);
}

// The table is built on the first call, so that call must come after this file's namespace
// constants, such as ToolButtonKeys, are initialised. Rows hold accessors and no widgets, so one
// table can serve more than one MainWindowControls.
const std::vector<Control>& controlTable() {
    static const std::vector<Control> table = make();
    return table;
}

} // namespace MainWindowTable
