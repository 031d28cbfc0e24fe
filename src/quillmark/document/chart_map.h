// The comparison-chart part of a chart page's template map: "this_device" (the
// measured machine, with the average of its model when known) and "devices"
// (the compared devices, best first), each with an integer bar width in percent
// of the largest score shown. The benchmark documents gather the figures (from
// the comparison database or from a comparison list) and these functions lay
// them out, so the arithmetic is the same for both sources. Names and
// descriptions are HTML-escaped here.
#ifndef QUILLMARK_DOCUMENT_CHART_MAP_H_
#define QUILLMARK_DOCUMENT_CHART_MAP_H_

#include <string>
#include <vector>

namespace mustache {
class HashMap;
}

namespace quillmark {

// One compared device with the score of the chart's column.
struct ChartDevice {
  std::string name;
  std::string description;
  int score = 0;
};

// The name of the measured machine on every chart.
extern const char kChartThisDeviceName[];

// The chart of the comparison database. `value` is the document's score for
// the chart, `own_average` the figure of the machine's own model (0 when the
// database has none or no positive one). largest = the maximum of value,
// own_average and every compared score, at least 1; every width is
// score × 100 / largest, truncated toward zero. Adds "this_device" (name,
// "model" = `model_text`, score, score_width, and when own_average > 0
// "is_average_available" 1, "average_score", "average_score_width") and
// "devices" sorted by score, highest first.
void add_database_chart(mustache::HashMap* map, const std::string& model_text, int value,
                        int own_average, std::vector<ChartDevice> compared);

// The chart of a comparison list. With no device: "this_device" with score 0
// and width 0 and an empty "devices", whatever `value` is. Otherwise largest =
// the larger of the best device score and value, and widths are score × 100 /
// largest (0 when largest is not above 0). "this_device" carries the name,
// "description" = `description`, score and width.
void add_legacy_chart(mustache::HashMap* map, const std::string& description, int value,
                      std::vector<ChartDevice> devices);

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_CHART_MAP_H_
