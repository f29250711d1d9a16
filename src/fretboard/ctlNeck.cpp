/*
 * A fixed-size widget that draws a six-string fretboard on a TwipsCanvas and paints that image.
 * WriteChord, WriteScale and MapNotes parse their codes, and each redraws the grid (drawGrid)
 * before placing markers through WriteNote. The first two keep midiCode_ as the "~"-joined MIDI
 * numbers of the sounded notes. rootName_ is set by WriteNote and read afterwards by drawMapMark
 * and PrintNotes, so what is red depends on that order. Fret and string numbers follow two saved
 * settings, and mouse presses and releases go out as signals.
 */
#include "ctlNeck.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include "AppSettings.h"
#include "KeyNames.h"
#include "NeckCodes.h"
#include "PlainText.h"
#include "SystemColors.h"
#include "Twips.h"
#include "modFunctions.h"

namespace {

// Geometry in twips; arrays by string number - 1 (string 1 = high e).
constexpr std::array<int16_t, 6> kStringX = {1550, 1300, 1050, 800, 550, 300};
// The MIDI number of each open string, by string number - 1; a marker's number is the open note
// plus the fret.
constexpr std::array<int16_t, 6> kOpenNote = {64, 59, 55, 50, 45, 40};
// Barre end points by string number - 1; string 1's left end and string 6's right end are 0.
constexpr std::array<int16_t, 6> kBarreLeftX = {0, 1390, 1140, 870, 630, 390};
constexpr std::array<int16_t, 6> kBarreRightX = {1460, 1230, 990, 730, 460, 0};
// The x of each string's number, printed below the neck at kStringNumbersY.
constexpr std::array<int16_t, 6> kStringNumberX = {1500, 1260, 1010, 760, 520, 270};
// The note-name row, by string 6 down to 1.
constexpr std::array<int16_t, 6> kTwoNameX = {200, 450, 690, 940, 1200, 1420};
// The x of a single note name, by string 6 down to 1, beside the x of a name taken from a
// two-spelling field in kTwoNameX.
constexpr std::array<int16_t, 6> kOneNameX = {270, 510, 750, 990, 1260, 1500};
constexpr int16_t kNoteRowY = 5010;
constexpr int kFretNumbersRight = 210;
constexpr int kStringNumbersY = 5170;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kInlay(200, 200, 200);

bool onString(int16_t stringNo) { return stringNo >= 1 && stringNo <= 6; }
size_t stringIndex(int16_t stringNo) { return static_cast<size_t>(stringNo - 1); }

// Marker Y (top of the marker cell) by fret; fret 3 sits 10 twips high.
int16_t markerY(int16_t fret) {
    if (fret == 0) return -10;
    if (fret == 3) return 590;
    // For example, fret 5 gives 1000, and fret 0 puts the marker just above the nut.
    return static_cast<int16_t>(fret * 200);
}

// X, Y and "MIDI|name" of a position; X, Y and the open note stay 0 off the neck.
void GetNotePosition(int16_t stringNo, int16_t fret, int16_t& x, int16_t& y, QString& result) {
    // Off the neck the open note stays 0, so the MIDI number is just the fret.
    int16_t open = 0;
    x = 0;
    y = 0;
    if (onString(stringNo)) {
        x = kStringX[stringIndex(stringNo)];
        open = kOpenNote[stringIndex(stringNo)];
    }
    // A fret outside 0 to 24 keeps y at 0, above the nut.
    if (fret >= 0 && fret <= 24) y = markerY(fret);
    const auto midi = static_cast<int16_t>(open + fret);
    // The name part is empty when GetNoteName has no name for the number.
    result = QString::number(midi) + QLatin1Char('|') +
             QString::fromStdString(modFunctions::GetNoteName(midi).value_or(""));
}

int16_t GetBarreLeftX(int16_t stringNo) { return onString(stringNo) ? kBarreLeftX[stringIndex(stringNo)] : 0; }
int16_t GetBarreRightX(int16_t stringNo) { return onString(stringNo) ? kBarreRightX[stringIndex(stringNo)] : 0; }

// True when a note name ("E", or "F#,Gb" for a black key) is spelled `root`.
bool isRoot(const QString& name, const QString& root) {
    if (name.contains(QLatin1Char(',')))
        return name.section(QLatin1Char(','), 0, 0) == root || name.section(QLatin1Char(','), 1, 1) == root;
    return name == root;
}

// Pitch class of a map name, or -1 for a name that is none of the 17 key names.
int pitchClass(const QString& name) { return KeyNames::FindKeyCode(name.toStdString()).value_or(-1); }

// The root part of a code: the text after the first "$", up to a second "$".
QString rootPart(const QString& code, qsizetype dollar) {
    // "C~...$A" gives "A", and so does "C~...$A$more".
    return code.mid(dollar + 1).section(QLatin1Char('$'), 0, 0);
}

// A number printed with a blank where a minus sign would go.
QString numberText(int16_t n) {
    // -3 gives "-3" and 5 gives " 5", so one- and two-character numbers start at the same x.
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

}  // namespace

ctlNeck::ctlNeck(QWidget* parent)
    : QWidget(parent), canvas_(kWidthTwips, kHeightTwips) {
    // Both settings are on unless they were saved as off.
    fretNumbers_ = AppSettings::GetBool(QStringLiteral("FretNumbers"), true);
    stringNumbers_ = AppSettings::GetBool(QStringLiteral("StringNumbers"), true);
    setFixedSize(canvas_.Image().size());  // resizing snaps back to 1840 x 5460
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget with the canvas image, so no background is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// With no key source set, the current key is "".
QString ctlNeck::currentKey() const { return currentKeySource_ ? currentKeySource_() : QString(); }

void ctlNeck::SetFretNumbers(bool show) {
    fretNumbers_ = show;
    // Showing draws the numbers on the canvas now. Hiding paints over them in the window colour.
    // The next grid redraw follows the new flag.
    show ? showFretNumbers() : hideFretNumbers();
    AppSettings::SaveBool(QStringLiteral("FretNumbers"), show);
    update();
}

void ctlNeck::SetStringNumbers(bool show) {
    stringNumbers_ = show;
    show ? showStringNumbers() : hideStringNumbers();
    AppSettings::SaveBool(QStringLiteral("StringNumbers"), show);
    update();
}

QString ctlNeck::ScaleTab() const { return NeckCodes::ScaleTab(scaleCode_); }
QString ctlNeck::ChordTab() const { return NeckCodes::ChordTab(chordCode_); }

void ctlNeck::Clear() {
    midiCode_.clear();
    chordCode_.clear();
    scaleCode_.clear();
    drawGrid();
    update();
    emit OnClear();
}

void ctlNeck::InitDraw() {
    // Every string is stored as 25 (not played), so DrawChord starts from an empty chord.
    stringFrets_.fill(25);
    // Each of the six strings is drawn at fret 0 with finger 6, an x above the nut.
    WriteChord(QStringLiteral("0,6,0,6,0,6,0,6,0,6,0,6"));
}

void ctlNeck::PrintNoChord(const QString& Line1, const QString& Line2) {
    // A copy, so that the overload that may shorten Line2 works on a local string.
    QString line2 = Line2;
    PrintNoChord(Line1, line2);
}

void ctlNeck::PrintNoChord(const QString& Line1, QString& Line2) {
    drawGrid();
    midiCode_.clear();
    rootName_.clear();
    canvas_.SetFontBold(true);
    canvas_.SetForeColor(kWhite);
    // White lines blank the strings and frets of rows 2000 to 2400 before the two text lines go
    // there.
    for (int y : {2000, 2200, 2400}) canvas_.Line(300, y, 1550, y);
    for (int16_t x : kStringX) canvas_.Line(x, 2000, x, 2400);
    canvas_.SetForeColor(kRed);
    canvas_.PrintAt(400, 2000, Line1);
    int x = 300;
    // Line2's length picks its x; a line of 22 characters also loses its last 7.
    switch (Line2.size()) {
        case 11: x = 430; break;
        case 20: x = 40; break;
        case 22: x = 270; Line2.chop(7); break;
        case 15: x = 250; break;
        default: break;
    }
    canvas_.PrintAt(x, 2200, Line2);
    canvas_.SetForeColor(kBlack);
    midiCode_.clear();
    isMap_ = false;
    // chordCode_ then holds NeckCodes::kNotAvailable, which is what ChordTab works from.
    chordCode_ = NeckCodes::kNotAvailable;
    update();
    emit NoChord();
    emit OnClear();
}

void ctlNeck::MapNotes(const QString& NoteList, bool Flag, bool SetRoot) {
    if (NoteList.isEmpty()) return;
    mapCode_ = NoteList + QLatin1Char('~') + PlainText::BoolText(Flag);
    isMap_ = true;
    drawGrid();
    // The star mode and root are kept, because the map changes both only while its marks are
    // drawn.
    const bool keptStars = mapStars_;
    const QString keptRoot = rootName_;
    const QStringList names = NoteList.split(QLatin1Char('-'));
    if (SetRoot) {
        rootName_ = names.first();
        // With SetRoot, the first name is the root, and stars are drawn when Flag is false.
        // Without SetRoot, a false Flag flips the star mode for this map only (restored below).
        mapStars_ = !Flag;
    } else if (!Flag) {
        mapStars_ = !mapStars_;
    }
    for (const QString& name : names) {
        const int pc = pitchClass(name);
        // A name that KeyNames does not know marks nothing.
        if (pc < 0) continue;
        for (int16_t stringNo = 6; stringNo >= 1; --stringNo) {
            for (int16_t fret = 0; fret <= 24; ++fret) {
                // Every fret of every string with the name's pitch class is marked. For pitch
                // class 9 on an open note of 45, that is frets 0, 12 and 24. Finger 10 selects a
                // map mark in WriteNote.
                if ((kOpenNote[stringIndex(stringNo)] + fret) % 12 != pc) continue;
                QString result;
                WriteNote(stringNo, fret, 10, name, result);
            }
        }
    }
    // Without SetRoot the root ends empty, not as it was before.
    rootName_ = SetRoot ? keptRoot : QString();
    mapStars_ = keptStars;
    const bool keptBold = canvas_.FontBold();
    canvas_.SetForeColor(SystemColors::SystemColor(SystemColors::AppWorkspace));
    canvas_.SetFontBold(true);
    canvas_.PrintAt(520, 5000, QStringLiteral("Note Map"));
    canvas_.SetFontBold(keptBold);
    update();
    emit OnMap();
}

void ctlNeck::DrawChord(int16_t StringNo, int16_t Fret) {
    if (!onString(StringNo)) return;
    int16_t& stored = stringFrets_[stringIndex(StringNo)];
    // A string stored at fret 0 becomes 25 (not played); a string at any other value takes Fret.
    stored = stored == 0 ? 25 : Fret;
    QStringList pairs;
    for (int16_t s = 6; s >= 1; --s) {
        const int16_t fret = stringFrets_[stringIndex(s)];
        // An unplayed string is written as fret 25 with finger 6, so it shows an x; any other
        // string gets finger 0.
        pairs << QString::number(fret) + (fret == 25 ? QStringLiteral(",6") : QStringLiteral(",0"));
    }
    WriteChord(pairs.join(QLatin1Char(',')));
    // GenerateChord carries the midiCode_ that WriteChord has just built.
    emit GenerateChord(midiCode_);
}

void ctlNeck::WriteChord(const QString& Code, bool RaiseGenerate) {
    QString rootName;
    QString markerRoot;
    const qsizetype dollar = Code.indexOf(QLatin1Char('$'));
    // A code may end in "$root". The chord part is the text before it, and that root marks notes
    // red. Without it, WriteNote falls back to the current key.
    if (dollar >= 0) {
        chordCode_ = Code.left(dollar);
        rootName = rootPart(Code, dollar);
        markerRoot = rootName;
    } else {
        chordCode_ = Code;
        rootName = currentKey();
    }
    // Only the part before the first ";" holds fret and finger pairs; the parts after it are
    // barres.
    const QStringList numbers = chordCode_.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','));
    drawGrid();
    midiCode_.clear();
    mapCode_.clear();
    isMap_ = false;

    std::array<QString, 6> names;  // strings 6 down to 1
    QStringList notes;
    // Pair k is numbers 2k and 2k+1 and belongs to string 6 - k: "0,6,3,3" gives string 6 fret 0
    // finger 6 and string 5 fret 3 finger 3.
    for (int k = 0; k < 6; ++k) {
        int16_t fret = 0;
        int16_t finger = 0;
        // A string whose fret or finger is missing or not a number is left out.
        if (2 * k + 1 >= numbers.size() || !NeckCodes::ToInt16(numbers[2 * k], &fret) ||
            !NeckCodes::ToInt16(numbers[2 * k + 1], &finger))
            continue;
        QString result;
        WriteNote(static_cast<int16_t>(6 - k), fret, finger, markerRoot, result);
        // Unplayed and off-neck strings get no name and no MIDI number.
        if (result == QLatin1String("-1")) continue;
        names[static_cast<size_t>(k)] =
            QString::fromStdString(modFunctions::GetNoteName(result.toShort()).value_or(""));
        notes << result;
    }
    midiCode_ = notes.join(QLatin1Char('~'));

    if (Code.contains(QLatin1Char(';'))) {
        const QStringList parts = chordCode_.split(QLatin1Char(';'));
        // Up to three barres are drawn; an empty part, such as one after a trailing ";", is
        // skipped.
        for (qsizetype i = 1; i <= 3 && i < parts.size(); ++i)
            if (!parts[i].isEmpty()) drawBarre(parts[i]);
    }
    QStringList row(names.begin(), names.end());
    // The seventh field is "1" when the root has a "b", so that PrintNotes shows the second
    // spelling of a two-name note.
    row << (rootName.contains(QLatin1Char('b')) ? QStringLiteral("1") : QStringLiteral("0"));
    PrintNotes(row.join(QLatin1Char('|')));
    update();
    emit OnChord();
    if (RaiseGenerate) emit GenerateChord(midiCode_);
}

void ctlNeck::WriteScale(const QString& Code) {
    drawGrid();
    midiCode_.clear();
    mapCode_.clear();
    isMap_ = false;
    QString markerRoot;
    const qsizetype dollar = Code.indexOf(QLatin1Char('$'));
    // The same "$root" split as in WriteChord. Without a root, WriteNote falls back to the current
    // key.
    if (dollar >= 0) {
        scaleCode_ = Code.left(dollar);
        markerRoot = rootPart(Code, dollar);
    } else {
        scaleCode_ = Code;
    }
    QStringList notes;
    if (!scaleCode_.isEmpty()) {
        // Notes are separated by "|" and each one is "string,fret,finger"; an empty code draws
        // only the grid.
        for (const QString& note : scaleCode_.split(QLatin1Char('|'))) {
            const QStringList fields = note.split(QLatin1Char(','));
            int16_t stringNo = 0;
            int16_t fret = 0;
            int16_t finger = 0;
            // An unreadable note is passed over; the rest of the position is drawn.
            if (fields.size() < 3 || !NeckCodes::ToInt16(fields[0], &stringNo) ||
                !NeckCodes::ToInt16(fields[1], &fret) || !NeckCodes::ToInt16(fields[2], &finger))
                continue;
            QString result;
            WriteNote(stringNo, fret, finger, markerRoot, result);
            if (result != QLatin1String("-1")) notes << result;
        }
    }
    midiCode_ = notes.join(QLatin1Char('~'));
    update();
    emit OnScale();
}

void ctlNeck::WriteNote(int16_t StringNo, int16_t Fret, int16_t Finger, const QString& Root, QString& Result) {
    // A marker with no place on the neck is not drawn and has no pitch. A
    // string that is not played still shows its x above the nut.
    if (!onString(StringNo) || ((Fret < 0 || Fret > 24) && Finger != 6)) {
        Result = QStringLiteral("-1");
        return;
    }
    int16_t x = 0;
    int16_t y = 0;
    QString position;
    GetNotePosition(StringNo, Fret, x, y, position);
    // Result is the MIDI number as text, and name is the note name for that position.
    Result = position.section(QLatin1Char('|'), 0, 0);
    const QString name = position.section(QLatin1Char('|'), 1);

    canvas_.SetForeColor(kWhite);
    canvas_.Line(x, y + 20, x, y + 190);  // blanks the string under the marker
    // Finger 10 is a note-map mark: it sets no rootName_ and prints no finger.
    if (Finger == 10) {
        drawMapMark(x, y, Root);
        update();
        return;
    }
    canvas_.SetFontBold(true);
    // rootName_ is set here for PrintNotes, which runs after the markers.
    rootName_ = Root.isEmpty() ? currentKey() : Root;
    canvas_.SetForeColor(isRoot(name, rootName_) ? kRed : kBlack);
    // Finger 6 prints a black x and has no pitch. Finger 7 only blanks the string but keeps its
    // pitch. Any other finger prints its number, red on a root note.
    if (Finger == 6) {
        Result = QStringLiteral("-1");
        canvas_.SetForeColor(kBlack);
        canvas_.PrintAt(x - 80, y, QStringLiteral(" x"));
    } else if (Finger != 7) {
        canvas_.PrintAt(x - 80, y, numberText(Finger));
    }
    canvas_.SetForeColor(kBlack);
    update();
}

void ctlNeck::drawMapMark(int16_t x, int16_t y, const QString& name) {
    canvas_.SetFontBold(mapStars_);
    // The name must equal the root exactly; the other spelling of a black key does not count here.
    const QString root = rootName_.isEmpty() ? currentKey() : rootName_;
    canvas_.SetForeColor(name == root ? kRed : kBlack);
    if (mapStars_) {
        canvas_.SetFontSize(12);
        canvas_.PrintAt(x - 60, y, QStringLiteral("*"));
    } else {
        canvas_.PrintAt(x - 40, y + 10, name);
    }
    // Later text is at 8 pt; the canvas rounds this to the same pixel size as its 8.25 pt default.
    canvas_.SetFontSize(8);
}

void ctlNeck::PrintNotes(const QString& Names) {
    canvas_.SetFontBold(false);
    canvas_.SetForeColor(kBlack);
    const QStringList fields = Names.split(QLatin1Char('|'));
    int16_t spelling = 0;
    // A missing or unreadable seventh field leaves the spelling at 0, the first one.
    if (fields.size() > 6) NeckCodes::ToInt16(fields[6], &spelling);
    const int part = spelling == 1 ? 1 : 0;
    for (qsizetype i = 0; i < 6 && i < fields.size(); ++i) {
        const QString& field = fields[i];
        // An empty field, an unplayed or off-neck string, prints nothing.
        if (field.isEmpty()) continue;
        const bool twoNames = field.contains(QLatin1Char(','));
        const QString text = twoNames ? field.section(QLatin1Char(','), part, part) : field;
        // Red when the spelling shown equals the root that WriteNote last set.
        canvas_.SetForeColor(text == rootName_ ? kRed : kBlack);
        canvas_.PrintAt(twoNames ? kTwoNameX[static_cast<size_t>(i)] : kOneNameX[static_cast<size_t>(i)],
                        kNoteRowY, text);
    }
    update();
}

void ctlNeck::drawGrid() {
    // A grid with nothing drawn over it would be drawn again pixel for pixel
    // (a chord shown on a fretboard just cleared).
    if (gridDrawn_ == std::tuple(canvas_.Changes(), fretNumbers_, stringNumbers_)) return;
    canvas_.Cls();
    canvas_.SetForeColor(kBlack);
    // Strings run from 200 to 5000. The nut is three lines from 180 to 200, and fret lines run
    // every 200 twips from 400 to 5000, 24 lines.
    for (int16_t x : kStringX) canvas_.Line(x, 200, x, 5000);
    canvas_.Line(300, 180, 1550, 180);
    canvas_.Line(320, 190, 1550, 190);
    canvas_.Line(320, 200, 1550, 200);
    for (int y = 400; y <= 5000; y += 200) canvas_.Line(300, y, 1550, y);
    static const QPoint inlays[] = {{930, 330},  {930, 700},  {930, 1100}, {930, 1500},
                                    {930, 1900}, {680, 2500}, {1180, 2500}, {930, 3120},
                                    {930, 3500}, {930, 3900}, {930, 4300}, {930, 4700}};
    // Each inlay is two rings, radius 32 and 16.
    for (const QPoint& c : inlays) canvas_.Circle(c.x(), c.y(), 32, kInlay);
    for (const QPoint& c : inlays) canvas_.Circle(c.x(), c.y(), 16, kInlay);
    if (fretNumbers_) showFretNumbers();
    if (stringNumbers_) showStringNumbers();
    // Recorded after the numbers are drawn, so a second call with nothing drawn in between, and
    // the same flags, returns at once.
    gridDrawn_ = std::tuple(canvas_.Changes(), fretNumbers_, stringNumbers_);
}

void ctlNeck::showFretNumbers() {
    canvas_.SetFontBold(false);
    canvas_.SetForeColor(kBlack);
    static const struct { int x, y; const char* text; } numbers[] = {
        {60, 300, "1"},   {60, 700, "3"},   {60, 1100, "5"},  {60, 1500, "7"},
        {60, 1900, "9"},  {20, 2500, "12"}, {20, 3100, "15"}, {20, 3500, "17"},
        {20, 3900, "19"}, {20, 4300, "21"}, {20, 4700, "23"}};
    // Only the odd frets up to 9, then 12 and the odd frets from 15 to 23, get a number. The
    // two-digit ones start 40 twips further left.
    for (const auto& n : numbers) canvas_.PrintAt(n.x, n.y, QLatin1String(n.text));
}

void ctlNeck::hideFretNumbers() {
    // The window colour covers the numbers in 10-twip columns from x 0 to kFretNumbersRight.
    canvas_.SetForeColor(SystemColors::SystemColor(SystemColors::Window));
    // Two-digit numbers reach x 210; the markers of string 6 start at 220.
    for (int x = 0; x <= kFretNumbersRight; x += 10) canvas_.Line(x, 200, x, 5000);
}

void ctlNeck::showStringNumbers() {
    canvas_.SetFontBold(true);
    canvas_.SetForeColor(kBlue);
    // Bold and blue, by string number, in a row below the neck.
    for (int16_t s = 6; s >= 1; --s)
        canvas_.PrintAt(kStringNumberX[stringIndex(s)], kStringNumbersY, QString::number(s));
}

void ctlNeck::hideStringNumbers() {
    canvas_.SetForeColor(SystemColors::SystemColor(SystemColors::Window));
    // From the row the numbers are printed at and past the last one's right
    // edge, so that no pixel of them stays.
    for (int y = kStringNumbersY; y <= 5340; y += 10) canvas_.Line(260, y, 1620, y);
}

void ctlNeck::drawBarre(const QString& barre) {
    const QStringList parts = barre.split(QLatin1Char(','));
    int16_t fret = 0;
    int16_t first = 0;
    int16_t last = 0;
    // A barre that lacks a number is not drawn.
    if (parts.size() < 3 || !NeckCodes::ToInt16(parts[0], &fret) || !NeckCodes::ToInt16(parts[1], &first) ||
        !NeckCodes::ToInt16(parts[2], &last))
        return;
    // A barre takes the three rows fret * 200 + 80, +10 and +20. At 680, 1280, 1880, 2480 and 3080
    // (frets 3, 6, 9, 12 and 15) the top row is left out: fret 5 gives all three rows from 1080.
    const int y = fret * 200 + 80;
    // The left end is taken from the first string of the barre and the right end from the last.
    const int left = GetBarreLeftX(first);
    const int right = GetBarreRightX(last);
    if (y != 680 && y != 1280 && y != 1880 && y != 2480 && y != 3080) canvas_.Line(left, y, right, y);
    canvas_.Line(left, y + 10, right, y + 10);
    canvas_.Line(left, y + 20, right, y + 20);
}

void ctlNeck::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The image has the widget's fixed size and is drawn whole at the origin.
    p.drawImage(0, 0, canvas_.Image());
}

void ctlNeck::mousePressEvent(QMouseEvent* event) {
    // Any button's press is reported, with its position in twips.
    emit MouseDown(static_cast<float>(Twips::FromPixels(event->position().x())),
                   static_cast<float>(Twips::FromPixels(event->position().y())));
}

void ctlNeck::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the widget counts as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}
