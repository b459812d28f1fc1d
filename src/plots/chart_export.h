// Saves a chart as a PNG picture or a PDF page, from the window's File menu
// and from the command line without any window.
#pragma once

#include <QSize>
#include <QString>

#include "plots/chart_builder.h"

namespace tallowmere {

inline constexpr QSize kExportSize{1200, 750};

// Draws `content` within `range` as the window shows it and writes it to
// `path`: a PDF page for a name ending in ".pdf" (any case), a picture in the
// format its ending names otherwise. Returns the problem, or an empty text
// when the file was written.
QString ExportChart(const ChartContent& content, const DayRange& range, const QString& currencySymbol,
                    const QString& path, QSize size = kExportSize);

}  // namespace tallowmere
