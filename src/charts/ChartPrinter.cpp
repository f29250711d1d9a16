#include "ChartPrinter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>

#include "AppFonts.h"
#include "AppInfo.h"
#include "ChartCanvas.h"
#include "Files.h"

namespace {

constexpr double kHeaderPoints = 10;
constexpr int kRuleWidth = 15;  // twips: a screen pixel's width, clearly visible on paper

QFont printerFont(bool bold) {
    QFont font = AppFonts::Tahoma(kHeaderPoints, bold);
    font.setPixelSize(static_cast<int>(kHeaderPoints * 20));  // the painter draws in twips
    // No ligatures: the header reads back as typed (no "fi" ligature) when
    // it is copied from the page.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Text with the top-left corner of its line at (x, y), as printed at a print position.
void printAt(QPainter& p, double x, double y, const QString& text) {
    p.drawText(QPointF(x, y + QFontMetricsF(p.font()).ascent()), text);
}

void printHeader(QPainter& p, double sw, int pageNumber) {
    p.setFont(printerFont(true));
    printAt(p, 1800, 960, QStringLiteral("Quillfret - ") + AppInfo::ProductPageName());
    p.setFont(printerFont(false));
    // A number prints with a blank where a minus sign would stand.
    if (pageNumber > 0) printAt(p, sw - 700, 1000, QLatin1Char(' ') + QString::number(pageNumber));

    const double half = sw / 2;
    p.drawLine(QPointF(1800, 1160), QPointF(sw - 700, 1160));
    for (int y : {1700, 2100, 2500}) p.drawLine(QPointF(1800, y), QPointF(half, y));
    // The notes box.
    p.drawLine(QPointF(half + 200, 1700), QPointF(sw - 600, 1700));
    p.drawLine(QPointF(half + 200, 1700), QPointF(half + 200, 2500));
    p.drawLine(QPointF(sw - 600, 1700), QPointF(sw - 600, 2500));
    p.drawLine(QPointF(half + 200, 2500), QPointF(sw - 600, 2500));
}

bool printPages(ChartCanvas& canvas, QPrinter& printer, int copies) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    const double scale = printer.resolution() / 1440.0;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, kRuleWidth);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const double sw = printer.pageRect(QPrinter::DevicePixel).width() / scale;

    int first = 1;
    int last = copies > 0 ? copies : ChartPrinter::PageCount(canvas.CanvasHeight());
    // Pages chosen in the print dialog; copies of the blank page have no range.
    if (copies == 0 && printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        if (printer.toPage() > 0) last = std::min(last, printer.toPage());
    }
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) break;
        printHeader(p, sw, copies > 0 ? 0 : page);
        const int top = copies > 0 ? 0 : (page - 1) * ChartPrinter::kPageBand;
        canvas.PaintBand(p, top, top + ChartPrinter::kPageBand,
                         QPointF(ChartPrinter::kCanvasLeft, ChartPrinter::kCanvasTop));
    }
    p.end();
    return printer.printerState() != QPrinter::Error;
}

// A PDF that the toolkit wrote whole: its end is there, and the table it
// points to is where it says. A write that failed on the way (the toolkit
// does not see one that fails as it closes the file) leaves it short.
bool wholePdf(const QByteArray& pdf) {
    const qsizetype at = pdf.lastIndexOf("startxref");
    if (at < 0 || !pdf.trimmed().endsWith("%%EOF")) return false;
    bool ok = false;
    const qint64 table = pdf.mid(at + 9).replace("%%EOF", "").trimmed().toLongLong(&ok);
    return ok && table >= 0 && table < pdf.size() && pdf.mid(table, 4) == "xref";
}

}  // namespace

int ChartPrinter::PageCount(int canvasHeight) {
    if (canvasHeight <= 0) return 1;
    return (canvasHeight + kPageBand - 1) / kPageBand;
}

bool ChartPrinter::Print(ChartCanvas& canvas, QPrinter& printer, int copies, QString* error) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) return printPages(canvas, printer, copies);

    QTemporaryFile draft(QFileInfo(target).absolutePath() + QStringLiteral("/.print-XXXXXX.pdf"));
    if (!draft.open()) {
        Files::HasRoom(target, 1, error);  // why no file can be made there
        return false;
    }
    draft.close();
    printer.setOutputFileName(draft.fileName());
    const bool printed = printPages(canvas, printer, copies);
    printer.setOutputFileName(target);
    if (!printed) return false;
    QByteArray pdf;
    if (draft.open()) pdf = draft.readAll();
    if (!wholePdf(pdf)) {
        // What cut the file short stops a write of one byte more, and says why.
        if (Files::HasRoom(target, pdf.size() + 1, error) && error)
            *error = QStringLiteral("It could not be written whole.");
        return false;
    }
    return Files::WriteWhole(target, pdf, error);
}
