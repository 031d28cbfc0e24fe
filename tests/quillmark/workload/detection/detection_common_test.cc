// Tests of what the GPU face detectors share: the window list against the CPU
// detector's own scan, the flattened cascade (classifier order, padding), the
// grouping of flags, the centre-containment check, and the inputs made from
// archive entries with the errors they refuse.
#include "quillmark/workload/detection/detection_common.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/png_codec.h"
#include "quillmark/workload/detection_test_inputs.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

// Names under which SetUpTestSuite registers generated assets; DetectionInputs, PNGCodec and
// AssetManager then find them by these names.
const char kPicture[] = "test/detection-common/picture.png";
const char kColourPicture[] = "test/detection-common/colour.png";
const char kCascade[] = "test/detection-common/cascade.json";
const char kWideCascade[] = "test/detection-common/wide.json";
const char kFourRectCascade[] = "test/detection-common/four-rects.json";

constexpr int kWidth = 45;  // not a multiple of the picture's row alignment
constexpr int kHeight = 38;

class DetectionCommonTest : public testing::Test {
 protected:
  // Registration runs once per suite: a grey picture, the same picture with three channels, the
  // default test cascade, one as wide as the picture, and one whose feature has four rectangles.
  static void SetUpTestSuite() {
    testing_assets::register_png(kPicture, test_support::detection_picture(kWidth, kHeight, 1, 11));
    testing_assets::register_png(kColourPicture,
                                 test_support::detection_picture(kWidth, kHeight, 3, 12));
    testing_assets::register_bytes(kCascade, test_support::detection_cascade_json());
    // The window width passed is kWidth, as wide as the picture, so x + ww < W leaves no window
    // position.
    testing_assets::register_bytes(
        kWideCascade, test_support::detection_cascade_json(kWidth, R"("4 4 16 8 -1.")"));
    testing_assets::register_bytes(
        kFourRectCascade, test_support::detection_cascade_json(
                              24, R"("0 0 2 2 1.", "2 2 2 2 1.", "4 4 2 2 1.", "6 6 2 2 1.")"));
  }
};

// A cascade whose one stage has no classifier and a positive threshold: it
// rejects every window, so detect only counts them.
uint64_t cpu_window_count(int cw, int ch, int width, int height) {
  const Cascade cascade(cw, ch, {Stage{{}, 1.0f}});
  Image<unsigned char> image(width, height, 1, 32);
  // Zeroed so the scan reads defined samples; the count does not depend on them.
  for (int y = 0; y < height; ++y) std::memset(image.row(y), 0, width);
  cascade.detect(image);
  return cascade.windows();
}

TEST(DetectionWindowsTest, TheListIsTheCPUScan) {
  // Each case must give as many windows as the CPU scan counts, including cases with none (base
  // window not narrower than the image) and a step of 1 (widths 1 and 5, where width / 10 is 0).
  // Windows must stay inside the image, right and bottom edges strictly below its size.
  const struct {
    int cw, ch, width, height;
  } cases[] = {
      {24, 24, 24, 60},  {24, 24, 25, 25},   {24, 24, 40, 31},  {24, 24, 60, 60},
      {24, 24, 97, 61},  {20, 30, 200, 100}, {5, 5, 33, 17},    {24, 24, 1280, 720},
      {30, 24, 29, 100}, {1, 1, 9, 7},       {24, 24, 640, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cw << "x" << c.ch << " on " << c.width << "x" << c.height);
    const std::vector<CascadeRect> windows = detection_windows(c.cw, c.ch, c.width, c.height);
    EXPECT_EQ(windows.size(), cpu_window_count(c.cw, c.ch, c.width, c.height));
    for (const CascadeRect& w : windows) {
      ASSERT_TRUE(w.x1 >= 0 && w.y1 >= 0 && w.x2 < c.width && w.y2 < c.height);
    }
  }
}

TEST(DetectionWindowsTest, ColumnsOuterRowsInnerWithTruncatedStrides) {
  // 24 x 24 on 40 x 31: 8 columns x 4 rows at scale 1 (by 2), then the 30 x 30
  // windows of scale 1.25, which still advance by 2 although the stride is 2.5.
  const std::vector<CascadeRect> windows = detection_windows(24, 24, 40, 31);
  ASSERT_EQ(windows.size(), 37u);
  const CascadeRect first[] = {
      {0, 0, 24, 24}, {0, 2, 24, 26}, {0, 4, 24, 28}, {0, 6, 24, 30}, {2, 0, 26, 24}};
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_TRUE(windows[i] == first[i]) << i;
  // Index 32 follows the 32 windows of scale 1, so the 30 x 30 scale starts there.
  EXPECT_TRUE(windows[32] == (CascadeRect{0, 0, 30, 30}));
  EXPECT_TRUE(windows[33] == (CascadeRect{2, 0, 32, 30}));
  // The last of its five columns is x = 8, since 8 + 30 < 40.
  EXPECT_TRUE(windows[36] == (CascadeRect{8, 0, 38, 30}));
  // Scale 1.5625 (37 x 37, stride 3.125) advances by 3.
  const std::vector<CascadeRect> larger = detection_windows(24, 24, 44, 44);
  std::vector<int> columns;
  for (const CascadeRect& w : larger) {
    // Keeps the top-row windows of side 37; x + 37 < 44 allows only 0, 3 and 6.
    if (w.x2 - w.x1 == 37 && w.y1 == 0) columns.push_back(w.x1);
  }
  EXPECT_EQ(columns, (std::vector<int>{0, 3, 6}));
}

TEST_F(DetectionCommonTest, TheFlatCascadeFollowsClassifierOrder) {
  DetectionInputs inputs(kPicture, kCascade);
  const FlatCascade& flat = inputs.cascade();
  EXPECT_EQ(flat.window_width, 24);
  EXPECT_EQ(flat.window_height, 24);
  EXPECT_EQ(flat.stage_count(), 2);
  // stage_sizes gives each stage's classifier count in order; classifier thresholds and leaves
  // follow the classifiers, two leaves each.
  EXPECT_EQ(flat.stage_sizes, (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(flat.stage_thresholds, (std::vector<float>{-0.2f, -0.1f}));
  EXPECT_EQ(flat.classifier_thresholds, (std::vector<float>{0.001f, -0.002f, 0.0f}));
  EXPECT_EQ(flat.leaves, (std::vector<float>{-0.5f, 0.5f, -0.4f, 0.4f, -0.3f, 0.3f}));
  // Classifier 0 uses the file's last feature (two rectangles, padded),
  // classifier 1 the middle one, classifier 2 the first (padded).
  const std::vector<CascadeRect> rects = {{4, 4, 20, 12}, {4, 8, 20, 12},  {0, 0, 0, 0},
                                          {2, 2, 12, 12}, {12, 2, 22, 12}, {6, 12, 18, 22},
                                          {0, 0, 24, 12}, {0, 12, 24, 24}, {0, 0, 0, 0}};
  // Each classifier owns three rectangle slots, classifier k starting at 3k; an unused slot is all
  // zero with weight 0, so it adds nothing to the feature.
  ASSERT_EQ(flat.rects.size(), rects.size());
  for (size_t i = 0; i < rects.size(); ++i) EXPECT_TRUE(flat.rects[i] == rects[i]) << i;
  EXPECT_EQ(flat.weights,
            (std::vector<float>{-1.0f, 2.0f, 0.0f, -1.0f, 1.0f, 0.5f, -1.0f, 1.0f, 0.0f}));
}

TEST_F(DetectionCommonTest, SamplesArePackedWithoutTheRowPadding) {
  DetectionInputs inputs(kPicture, kCascade);
  EXPECT_EQ(inputs.width(), kWidth);
  EXPECT_EQ(inputs.height(), kHeight);
  // Samples are width x height bytes with row y starting at y x 45; with 45 not a multiple of the
  // row alignment, copying padded rows would shift every row after the first.
  ASSERT_EQ(inputs.samples().size(), static_cast<size_t>(kWidth) * kHeight);
  const Image<unsigned char> picture = PNGCodec::decompress(kPicture, 32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(inputs.samples()[static_cast<size_t>(y) * kWidth + x], picture.row(y)[x]);
    }
  }
  EXPECT_EQ(inputs.windows().size(), cpu_window_count(24, 24, kWidth, kHeight));
}

TEST_F(DetectionCommonTest, InputsTheKernelsCannotTakeAreRefused) {
  const struct {
    const char* picture;
    const char* cascade;
    const char* message;
  } cases[] = {
      {kColourPicture, kCascade, "3 channels"},
      {kPicture, kWideCascade, "no window"},
      {kPicture, kFourRectCascade, "4 rectangles"},
  };
  // Constructing must throw std::runtime_error whose message names the problem; reaching the next
  // statement is itself a failure.
  for (const auto& c : cases) {
    try {
      DetectionInputs inputs(c.picture, c.cascade);
      ADD_FAILURE() << c.message << ": not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // flatten_cascade refuses a stage with no classifier and a cascade that was never loaded.
  EXPECT_THROW(flatten_cascade(Cascade(24, 24, {Stage{{}, 0.0f}})), std::runtime_error);
  EXPECT_THROW(flatten_cascade(Cascade()), std::runtime_error);
}

TEST(GroupFlaggedWindowsTest, OnlyFlaggedWindowsAreGroupedInWindowOrder) {
  const std::vector<CascadeRect> windows = {
      {0, 0, 10, 10}, {5, 5, 15, 15}, {50, 50, 60, 60}, {2, 8, 12, 20}, {100, 0, 110, 10}};
  // One flag byte per window, and any non-zero byte, like 7, counts as flagged. Flagged windows
  // are grouped by the three-or-more rule, so with everything flagged the two lone windows fall
  // away.
  const struct {
    const char* name;
    std::vector<unsigned char> flags;
    std::vector<CascadeRect> expected;
  } cases[] = {
      {"nothing flagged", {0, 0, 0, 0, 0}, {}},
      {"two overlapping", {1, 1, 0, 0, 0}, {}},
      {"three overlapping", {1, 1, 0, 7, 0}, {{0, 0, 15, 20}}},
      {"everything", {1, 1, 1, 1, 1}, {{0, 0, 15, 20}}},
      {"three apart", {1, 0, 1, 0, 1}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<CascadeRect> found = group_flagged_windows(windows, c.flags.data());
    ASSERT_EQ(found.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i] == c.expected[i]) << c.name;
  }
}

TEST(DetectionsAgreeTest, CountsMustMatchAndEveryCPUCentreBeCovered) {
  // CPU detections centred at (20, 20) and (110, 45).
  const std::vector<CascadeRect> cpu = {{10, 10, 30, 30}, {100, 40, 120, 50}};
  // Counts must be equal and every CPU centre must lie inside some device box, edges included:
  // (20, 20) is a corner of (20, 20, 40, 40). Boxes need not pair one to one, so one box covering
  // both centres agrees even beside an unrelated box, while x1 = 21 leaves centre x 20 outside.
  const struct {
    const char* name;
    std::vector<CascadeRect> device;
    bool agree;
  } cases[] = {
      {"the same", cpu, true},
      {"shifted but covering", {{14, 6, 34, 26}, {105, 42, 125, 52}}, true},
      {"larger and in another order", {{90, 30, 130, 60}, {0, 0, 40, 40}}, true},
      {"centres on the edges", {{20, 20, 40, 40}, {90, 30, 110, 45}}, true},
      {"one shifted off its centre", {{21, 10, 41, 30}, {100, 40, 120, 50}}, false},
      {"one fewer", {{10, 10, 30, 30}}, false},
      {"one more", {{10, 10, 30, 30}, {100, 40, 120, 50}, {200, 0, 210, 10}}, false},
      {"one box covering both", {{0, 0, 200, 100}, {500, 500, 510, 510}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(detections_agree(cpu, c.device), c.agree) << c.name;
  EXPECT_TRUE(detections_agree({}, {}));
  EXPECT_FALSE(detections_agree({}, {{0, 0, 1, 1}}));
}

TEST_F(DetectionCommonTest, ValidateComparesWithTheCPUCascade) {
  DetectionInputs inputs(kPicture, kCascade);
  Cascade cpu;
  cpu.load_opencv(*AssetManager::find_file(kCascade));
  std::vector<CascadeRect> expected = cpu.detect(PNGCodec::decompress(kPicture, 32));
  ASSERT_FALSE(expected.empty()) << "the test cascade should find something";
  EXPECT_TRUE(inputs.validate(expected));
  // Dropping one detection changes the list, and validate must then report false.
  expected.pop_back();
  EXPECT_FALSE(inputs.validate(expected));
}

}  // namespace
}  // namespace quillmark
