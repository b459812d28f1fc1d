/*
 * Saves one chart to a file: a freshly built chart is put in a QChartView of the requested size,
 * and the view is drawn either onto a landscape A4 PDF page or into a white picture, with the
 * problem returned as text or empty on success.
 */
#include "plots/chart_export.h"

#include <QChartView>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tallowmere {

QString ExportChart(const ChartContent& content, const DayRange& range, const QString& currencySymbol,
                    const QString& path, QSize size)
{
    QChart* chart = BuildChart(content, range, currencySymbol);
    QChartView view;
    view.setRenderHint(QPainter::Antialiasing);
    // The view owns the chart from here and frees it when it goes out of scope at the end of the
    // function.
    view.setChart(chart);
    view.resize(size);
    // The chart is sized as well, so that it is laid out at the export size before it is drawn.
    chart->resize(size);
    const QRect target(QPoint(0, 0), size);
    QString problem;
    if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(120);
        writer.setTitle(chart->title());
        writer.setCreator("Tallowmere plots");
        QPainter painter;
        if (!painter.begin(&writer)) {
            problem = "cannot write " + path;
        } else {
            const QRect page = painter.viewport();
            // The 1200×750 chart is scaled onto the page without being stretched.
            view.render(&painter, QRectF(page), target, Qt::KeepAspectRatio);
            painter.end();
        }
    } else {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter, QRectF(target), target);
        painter.end();
        // The picture format is taken from the file name's ending; an unknown ending makes saving
        // fail.
        if (!image.save(path))
            problem = "cannot write " + path + " (unknown picture format or no permission)";
    }
    return problem;
}

}  // namespace tallowmere
