// Tests of the detection cascade: the integral tables (wrapping modulo 2^32), the
// window pyramid and its positions, the stage arithmetic on hand-built cascades,
// the grouping rule, the loader against damaged cascade texts, and the real face
// cascade on the workload's photograph.
#include "quillmark/workload/detection/cascade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/json.h"
#include "base/png_codec.h"

namespace quillmark {
namespace {

// Builds a width x height image with the given channel count and every sample set to value; rows
// are filled one at a time through row(y), each over width x channels bytes, so nothing assumes
// the rows lie back to back in memory.
Image<unsigned char> filled(int width, int height, int channels, unsigned char value) {
  Image<unsigned char> image(width, height, channels, 32);
  for (int y = 0; y < height; ++y) std::memset(image.row(y), value, width * channels);
  return image;
}

// One stage of one stump over one whole-window rectangle of weight 1.
std::vector<Stage> one_stump(int size, float threshold, float stage_threshold) {
  // The rectangle spans the whole size x size window with weight 1, so the feature value is the
  // window's sum times its normaliser; the one classifier compares it with threshold, and the
  // single stage compares that classifier's vote with stage_threshold.
  Feature feature{{{0, 0, size, size}}, {1.0f}};
  Stage stage{{{feature, threshold, 1.0f, -1.0f}}, stage_threshold};
  return {stage};
}

// Renders rectangles as "(x1,y1,x2,y2)" joined with no separator, and as an empty string when
// there are none, so whole lists can be compared with EXPECT_EQ and printed in failure messages.
std::string text(const std::vector<CascadeRect>& rects) {
  std::string out;
  for (const CascadeRect& r : rects) {
    out += "(" + std::to_string(r.x1) + "," + std::to_string(r.y1) + "," + std::to_string(r.x2) +
           "," + std::to_string(r.y2) + ")";
  }
  return out;
}

// The tables have one more row and column than the image, the first of each all zero; entry (r, c)
// holds the total over rows 0 to r-1 and columns 0 to c-1. Traced: the bottom-right sum is
// 1+2+3+4+5+6 = 21 and its squares 1+4+9+16+25+36 = 91.
TEST(DetectionImageTest, TablesHoldPrefixSumsOfTheFirstChannel) {
  // 3 x 2 pixels, three channels; only the first channel counts.
  Image<unsigned char> image = filled(3, 2, 3, 99);
  const unsigned char first[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int y = 0; y < 2; ++y) {
    // Only channel 0, every third byte, is overwritten; the other channels keep 99, which would
    // inflate every entry if they were read.
    for (int x = 0; x < 3; ++x) image.row(y)[x * 3] = first[y][x];
  }
  const DetectionImage tables = DetectionImage::from_image(&image);
  // Width 4 and height 3 are the image's 3 x 2 plus the zero column and row.
  ASSERT_EQ(tables.width, 4u);
  ASSERT_EQ(tables.height, 3u);
  const std::vector<uint32_t> sum = {0, 0, 0, 0, 0, 1, 3, 6, 0, 5, 12, 21};
  const std::vector<uint32_t> squares = {0, 0, 0, 0, 0, 1, 5, 14, 0, 17, 46, 91};
  EXPECT_EQ(tables.sum, sum);
  EXPECT_EQ(tables.squared_sum, squares);
}

TEST(DetectionImageTest, SquaredSumsWrapModulo2To32) {
  // 300 x 300 pixels of 255: 5,852,250,000 squared, beyond 32 bits.
  const Image<unsigned char> image = filled(300, 300, 1, 255);
  const DetectionImage tables = DetectionImage::from_image(&image);
  // The exact total is 5,852,250,000; reduced modulo 2^32 it is 5,852,250,000 - 4,294,967,296 =
  // 1,557,282,704, which the last entry must hold.
  const uint64_t total = 300ull * 300ull * 255ull * 255ull;
  EXPECT_EQ(tables.squared_sum.back(), static_cast<uint32_t>(total));
  // The plain sum, 22,950,000, fits in 32 bits and must be exact.
  EXPECT_EQ(tables.sum.back(), 300u * 300u * 255u);
}

// Each scale is 1.25 times the last and the side is 24 x scale truncated: 24, 30, 37.5 to 37,
// 46.875 to 46, 58.59 to 58; the next, 73.2, is not below 60, so there are five scales. The stride
// is twice the scale, 2 x 1.25^4 = 4.8828125 at the last.
TEST(WindowScanTest, PyramidOfA24WindowOn60x60) {
  const std::vector<WindowScale> scales = window_scales(24, 24, 60, 60);
  const struct {
    int size;
    float stride;
  } expected[] = {{24, 2.0f}, {30, 2.5f}, {37, 3.125f}, {46, 3.90625f}, {58, 4.8828125f}};
  ASSERT_EQ(scales.size(), std::size(expected));
  for (size_t i = 0; i < scales.size(); ++i) {
    EXPECT_EQ(scales[i].width, expected[i].size) << i;
    EXPECT_EQ(scales[i].height, expected[i].size) << i;
    // Strides are 2 times powers of 1.25 up to the fourth, all exact in float, so plain equality
    // holds.
    EXPECT_EQ(scales[i].stride, expected[i].stride) << i;
  }
}

// Each step truncates the previous position plus the stride, so the fraction is dropped every time
// rather than carried: with 2.5, 2 + 2.5 = 4.5 gives 4, never 5; with 3.125, 9 + 3.125 gives 12.
TEST(WindowScanTest, PositionsAdvanceByTheTruncatedStride) {
  const struct {
    float stride;
    std::vector<int> positions;
  } cases[] = {{2.0f, {0, 2, 4, 6, 8}},      // scale 1, step 2
               {2.5f, {0, 2, 4, 6, 8}},      // scale 1.25: 30 x 30, still by 2
               {3.125f, {0, 3, 6, 9, 12}}};  // scale 1.5625: 37 x 37, by 3
  for (const auto& c : cases) {
    std::vector<int> positions = {0};
    while (positions.size() < c.positions.size()) {
      positions.push_back(next_window_position(positions.back(), c.stride));
    }
    EXPECT_EQ(positions, c.positions) << "stride " << c.stride;
  }
}

TEST(WindowScanTest, WindowCountsDependOnlyOnTheSizes) {
  // Counted by hand: columns x rows per scale, the last column and row of the
  // image never covered (x + ww < W).
  const struct {
    int width, height;
    uint64_t windows;
  } cases[] = {
      {24, 24, 0},    // base window as wide as the image
      {24, 60, 0},    // ... or wider
      {25, 24, 0},    // narrower but as tall
      {25, 25, 1},    // one window at (0, 0)
      {30, 30, 9},    // x, y in {0, 2, 4}
      {40, 31, 37},   // 8 x 4 at scale 1, 5 x 1 at 1.25
      {60, 60, 639},  // 324 + 225 + 64 + 25 + 1
  };
  const Cascade cascade(24, 24, {});
  // Traced for 60 x 60: x + 24 < 60 gives 18 positions by 2 (324 windows), side 30 gives 15 (225),
  // side 37 by 3.125 gives 0, 3, ..., 21 (64), side 46 by 3.90625 gives 0, 3, 6, 9, 12 (25), and
  // side 58 only 0. For 40 x 31 the 37-high windows are not below 31, so the scan stops after
  // scale 1.25.
  for (const auto& c : cases) {
    // Two fill values must give the same count; windows() is read right after each detect, so it
    // reports that call's scan.
    for (unsigned char value : {0, 200}) {
      cascade.detect(filled(c.width, c.height, 1, value));
      EXPECT_EQ(cascade.windows(), c.windows) << c.width << "x" << c.height;
    }
  }
  // A cascade that was never loaded has no window to scan.
  const Cascade empty;
  // Unlike the 24 x 24 cascade without stages, which accepts every window, the default cascade
  // returns nothing and counts nothing.
  EXPECT_TRUE(empty.detect(filled(60, 60, 1, 1)).empty());
  EXPECT_EQ(empty.windows(), 0u);
}

TEST(CascadeEvaluationTest, NoStagesAcceptsEveryWindowAndGroupsThem) {
  // With no stages every window is accepted; the 30-wide windows of scale 1.25 do not fit in 30
  // pixels, so only the nine of scale 1 are scanned, and 4 + 24 = 28 is the box's far edge.
  const Cascade cascade(24, 24, {});
  const std::vector<CascadeRect> found = cascade.detect(filled(30, 30, 1, 7));
  // Nine windows at 0, 2, 4 on both axes, all overlapping: their bounding box.
  EXPECT_EQ(text(found), "(0,0,28,28)");
}

TEST(CascadeEvaluationTest, ThresholdsAreStrictForStagesAndInclusiveForStumps) {
  // A flat 10-valued image: every 24 x 24 window sums to 5760, its variance is 0,
  // so it is normalised by 1 and the feature value is exactly 5760.
  const Image<unsigned char> flat = filled(30, 30, 1, 10);
  // Each case applies to all nine windows at once, since they are identical: they are either all
  // accepted, grouping into one rectangle, or all rejected.
  const struct {
    float stump_threshold;
    float stage_threshold;
    bool accepted;
  } cases[] = {
      {5760.0f, 0.0f, true},    // value == threshold takes the right value (+1)
      {5761.0f, 0.0f, false},   // below: the left value (-1)
      {5760.0f, 1.0f, false},   // total == stage threshold rejects
      {5760.0f, 0.99f, true},   // total above it passes
      {5761.0f, -1.0f, false},  // -1 is not above -1
  };
  for (const auto& c : cases) {
    // A fresh cascade per case; the stump votes +1 at or above its threshold and -1 below, and the
    // stage passes only when the vote is strictly above the stage threshold.
    const Cascade cascade(24, 24, one_stump(24, c.stump_threshold, c.stage_threshold));
    const std::vector<CascadeRect> found = cascade.detect(flat);
    EXPECT_EQ(cascade.windows(), 9u);
    EXPECT_EQ(found.size(), c.accepted ? 1u : 0u)
        << c.stump_threshold << " / " << c.stage_threshold << ": " << text(found);
  }
}

TEST(CascadeEvaluationTest, FeaturesAreNormalisedByTheWindowsDeviation) {
  // A checkerboard of 0 and 2, 29 x 25: three 24 x 24 windows (x = 0, 2, 4),
  // each with S = 576 and Q = 1152, so v = 1152 x 576 - 576^2 = 576^2 and the
  // whole-window feature is 576 / 576 = 1 in every window.
  Image<unsigned char> board = filled(29, 25, 1, 0);
  // Odd x + y gives 2, so rows alternate and neighbouring rows are offset by one; a 24 x 24 window
  // holds 288 twos, giving S = 576 and Q = 1152.
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 29; ++x) board.row(y)[x] = (x + y) % 2 ? 2 : 0;
  }
  // A threshold of exactly 1 is accepted, so the normalisation must come out exact; one just above
  // rejects all three windows.
  const struct {
    float threshold;
    size_t found;
  } cases[] = {{1.0f, 1}, {1.0001f, 0}, {0.9999f, 1}};
  for (const auto& c : cases) {
    const Cascade cascade(24, 24, one_stump(24, c.threshold, 0.0f));
    EXPECT_EQ(cascade.detect(board).size(), c.found) << c.threshold;
    // Only x = 0, 2, 4 fit (x + 24 < 29) in one row (y + 24 < 25); the 30-high windows of the next
    // scale do not fit in 25 rows.
    EXPECT_EQ(cascade.windows(), 3u);
  }
}

TEST(GroupingTest, KeepsGroupsOfThreeOrMore) {
  // A group gathers rectangles linked by overlap, directly or through others, and reports their
  // bounding box only when it has three or more. Sharing just an edge or a corner counts, as in
  // touching edges where the third meets the second at (20, 10). A rectangle can join two that
  // were apart. Pairs are dropped, and groups come out in the order of their first member in the
  // list.
  const struct {
    const char* name;
    std::vector<CascadeRect> candidates;
    std::string expected;
  } cases[] = {
      {"nothing", {}, ""},
      {"two overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, ""},
      {"three overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}, {2, 8, 12, 20}}, "(0,0,15,20)"},
      {"three apart", {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}, ""},
      {"touching edges", {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 10, 30, 20}}, "(0,0,30,20)"},
      {"grown rectangle meets an earlier one",
       {{0, 0, 10, 10}, {20, 0, 30, 10}, {9, 0, 21, 10}},
       "(0,0,30,10)"},
      {"a group of three and a pair",
       {{100, 100, 110, 110},
        {0, 0, 10, 10},
        {105, 105, 115, 115},
        {5, 0, 15, 10},
        {108, 100, 120, 104}},
       "(100,100,120,115)"},
      {"two groups in list order",
       {{50, 50, 60, 60},
        {0, 0, 10, 10},
        {55, 55, 65, 65},
        {5, 5, 15, 15},
        {58, 50, 70, 60},
        {8, 0, 20, 10}},
       "(50,50,70,65)(0,0,20,15)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(group_detections(c.candidates)), c.expected) << c.name;
  }
}

// A cascade text in the file format, with the given pieces.
std::string cascade_json(const std::string& width, const std::string& rects,
                         const std::string& nodes, const std::string& leaves) {
  // Splices the pieces into a cascade text with one feature, one stage and one classifier; width
  // goes in verbatim so a case can pass a quoted string, a bare number or null, while height is
  // fixed to "24" and the stage threshold to "-0.5". Values in this format are strings of
  // space-separated numbers.
  return R"({"opencv_storage": {"cascade": {"width": )" + width + R"(, "height": "24",
    "features": {"_": [{"rects": {"_": [)" +
         rects + R"(]}}]},
    "stages": {"_": [{"maxWeakCount": "1", "stageThreshold": "-0.5",
      "weakClassifiers": {"_": [{"internalNodes": )" +
         nodes + R"(, "leafValues": )" + leaves + R"(}]}}]}}}})";
}

// Hands the text's bytes and length to load_json, which throws std::runtime_error on any text the
// tests below expect it to refuse.
void load(Cascade* cascade, const std::string& json) {
  cascade->load_json(reinterpret_cast<const unsigned char*>(json.data()), json.size());
}

TEST(CascadeLoaderTest, ReadsTheFileFormat) {
  Cascade cascade;
  // A rect string is x, y, width, height, weight: "2 3 10 4 -1." becomes corners (2, 3, 12, 7)
  // with weight -1. In "0 -1 0 0.25" the third number is the feature index and the fourth the
  // stump threshold; leafValues gives the left value, then the right.
  load(&cascade, cascade_json(R"("24")", R"("2 3 10 4 -1.", "2 5 10 2 3.5")", R"("0 -1 0 0.25")",
                              R"("-0.75 1.5")"));
  EXPECT_EQ(cascade.width(), 24);
  EXPECT_EQ(cascade.height(), 24);
  ASSERT_EQ(cascade.stages().size(), 1u);
  EXPECT_EQ(cascade.stages()[0].threshold, -0.5f);
  ASSERT_EQ(cascade.stages()[0].classifiers.size(), 1u);
  const Classifier& stump = cascade.stages()[0].classifiers[0];
  EXPECT_EQ(stump.threshold, 0.25f);
  EXPECT_EQ(stump.left_value, -0.75f);
  EXPECT_EQ(stump.right_value, 1.5f);
  ASSERT_EQ(stump.feature.rects.size(), 2u);
  EXPECT_TRUE(stump.feature.rects[0] == (CascadeRect{2, 3, 12, 7}));
  EXPECT_TRUE(stump.feature.rects[1] == (CascadeRect{2, 5, 12, 7}));
  EXPECT_EQ(stump.feature.weights, (std::vector<float>{-1.0f, 3.5f}));
}

TEST(CascadeLoaderTest, RefusesDamagedCascadesAndKeepsWhatItHad) {
  const std::string good_rect = R"("2 3 10 4 -1.")";
  const std::string good_nodes = R"("0 -1 0 0.25")";
  const std::string good_leaves = R"("-0.75 1.5")";
  // Each text breaks one rule: feature index 1 with only one feature, 20 + 10 = 30 or 20 + 5 = 25
  // past a 24 window, a negative corner, a right edge 2 + 2147483647 that overflows int, too few
  // numbers in a rect, node or leaf list, a width that is null, zero or not a string, leaves as an
  // array, and no stages.
  const struct {
    const char* name;
    std::string json;
  } cases[] = {
      {"not JSON", "{\"opencv_storage\": "},
      {"feature index past the end",
       cascade_json(R"("24")", good_rect, R"("0 -1 1 0.25")", good_leaves)},
      {"negative feature index",
       cascade_json(R"("24")", good_rect, R"("0 -1 -1 0.25")", good_leaves)},
      {"rectangle past the right edge",
       cascade_json(R"("24")", R"("20 3 10 4 -1.")", good_nodes, good_leaves)},
      {"rectangle past the bottom edge",
       cascade_json(R"("24")", R"("2 20 10 5 -1.")", good_nodes, good_leaves)},
      {"rectangle left of the window",
       cascade_json(R"("24")", R"("-1 3 10 4 -1.")", good_nodes, good_leaves)},
      {"huge rectangle",
       cascade_json(R"("24")", R"("2 3 2147483647 4 -1.")", good_nodes, good_leaves)},
      {"rectangle with four numbers",
       cascade_json(R"("24")", R"("2 3 10 4")", good_nodes, good_leaves)},
      {"internal nodes with three numbers",
       cascade_json(R"("24")", good_rect, R"("0 -1 0")", good_leaves)},
      {"one leaf value", cascade_json(R"("24")", good_rect, good_nodes, R"("-0.75")")},
      {"null width", cascade_json("null", good_rect, good_nodes, good_leaves)},
      {"zero width", cascade_json(R"("0")", good_rect, good_nodes, good_leaves)},
      {"width as a number", cascade_json("24", good_rect, good_nodes, good_leaves)},
      {"leaf values as an array", cascade_json(R"("24")", good_rect, good_nodes, "[-0.75, 1.5]")},
      {"no stages", R"({"opencv_storage": {"cascade": {"width": "24", "height": "24",
                        "features": {"_": []}}}})"},
  };
  // The real cascade is loaded first so there is something to keep: after each refused text, width
  // and stage count must still be the real cascade's, so a failed load leaves the previous cascade
  // in place.
  const FileAsset* real = AssetManager::find_file(kDetectionCascadeAsset);
  Cascade cascade;
  cascade.load_opencv(*real);
  const size_t stages = cascade.stages().size();
  for (const auto& c : cases) {
    EXPECT_THROW(load(&cascade, c.json), std::runtime_error) << c.name;
    EXPECT_EQ(cascade.width(), 24) << c.name;
    EXPECT_EQ(cascade.stages().size(), stages) << c.name;
  }
  // The constructor checks as well: a 25-wide feature rectangle does not fit a 24 x 24 window, and
  // a zero width is refused.
  EXPECT_THROW(Cascade(24, 24, one_stump(25, 0.0f, 0.0f)), std::runtime_error);
  EXPECT_THROW(Cascade(0, 24, {}), std::runtime_error);
}

TEST(FaceCascadeTest, TheArchiveCascadeFitsTheFlatTables) {
  // The GPU detectors pair the k-th weak classifier with the k-th feature and
  // hold at most three rectangles per feature.
  const FileAsset* asset = AssetManager::find_file(kDetectionCascadeAsset);
  json::Object root;
  root.parse(asset->data(), asset->size());
  const json::Object cascade =
      root.value("opencv_storage").get<json::Object>().value("cascade").get<json::Object>();
  const json::Array features =
      cascade.value("features").get<json::Object>().value("_").get<json::Array>();
  const json::Array stages =
      cascade.value("stages").get<json::Object>().value("_").get<json::Array>();
  EXPECT_EQ(stages.size(), 25u);
  size_t k = 0;
  for (size_t s = 0; s < stages.size(); ++s) {
    const json::Array weak = stages.value(s)
                                 .get<json::Object>()
                                 .value("weakClassifiers")
                                 .get<json::Object>()
                                 .value("_")
                                 .get<json::Array>();
    for (size_t c = 0; c < weak.size(); ++c, ++k) {
      const std::string nodes =
          weak.value(c).get<json::Object>().value("internalNodes").get<std::string>();
      // The expected prefix is "0 -1 ", the index k and a space, 6 + digits of k characters; for k
      // = 12 it is "0 -1 12 ", and the trailing space keeps index 1 from matching 12.
      EXPECT_EQ(nodes.substr(0, 6 + std::to_string(k).size()), "0 -1 " + std::to_string(k) + " ")
          << "classifier " << k;
      const json::Array rects = features.value(k)
                                    .get<json::Object>()
                                    .value("rects")
                                    .get<json::Object>()
                                    .value("_")
                                    .get<json::Array>();
      EXPECT_GE(rects.size(), 1u);
      EXPECT_LE(rects.size(), 3u);
    }
  }
  // k counts classifiers across all stages, and the feature list must be exactly as long, one
  // feature per classifier.
  EXPECT_EQ(k, 2913u);
  EXPECT_EQ(features.size(), 2913u);
  // The cascade's licence travels with it.
  EXPECT_NE(root.value("notice").get<std::string>().find("Intel License Agreement"),
            std::string::npos);

  // The same asset must also load through Cascade with its 24 x 24 window and all 25 stages.
  Cascade loaded;
  loaded.load_opencv(*asset);
  EXPECT_EQ(loaded.width(), 24);
  EXPECT_EQ(loaded.height(), 24);
  EXPECT_EQ(loaded.stages().size(), 25u);
}

// The cascade and the photograph are loaded once per suite and shared by every test through these
// static pointers, which TearDownTestSuite deletes; the tests call only detect and windows on the
// cascade, some from several threads at once.
class FaceDetectionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    cascade_ = new Cascade();
    cascade_->load_opencv(*AssetManager::find_file(kDetectionCascadeAsset));
    photo_ = new Image<unsigned char>(PNGCodec::decompress("workload/detection-workload.png", 32));
  }
  static void TearDownTestSuite() {
    delete cascade_;
    delete photo_;
  }

  static Cascade* cascade_;
  static Image<unsigned char>* photo_;
};

Cascade* FaceDetectionTest::cascade_ = nullptr;
Image<unsigned char>* FaceDetectionTest::photo_ = nullptr;

TEST_F(FaceDetectionTest, FindsTheFacesOfThePhotograph) {
  // The photograph must decode to 1280 x 720 with one channel, the size that the fixed window
  // count below assumes.
  ASSERT_EQ(photo_->width(), 1280);
  ASSERT_EQ(photo_->height(), 720);
  ASSERT_EQ(photo_->channels(), 1);
  const std::vector<CascadeRect> found = cascade_->detect(*photo_);
  // The faces of the four portraits (two small ones on the left, one middle,
  // one large), as boxes around eyes, nose and mouth, in scan order.
  const CascadeRect expected[] = {
      {77, 77, 168, 168}, {77, 483, 168, 574}, {330, 231, 484, 385}, {851, 161, 1130, 440}};
  // Each coordinate may differ from the listed box by up to 10 pixels, but the count and the order
  // must match exactly.
  constexpr int kTolerance = 10;
  ASSERT_EQ(found.size(), std::size(expected)) << text(found);
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i].x1, expected[i].x1, kTolerance) << i;
    EXPECT_NEAR(found[i].y1, expected[i].y1, kTolerance) << i;
    EXPECT_NEAR(found[i].x2, expected[i].x2, kTolerance) << i;
    EXPECT_NEAR(found[i].y2, expected[i].y2, kTolerance) << i;
  }
  // The count depends on the sizes only: 1280 x 720 with a 24 x 24 window.
  EXPECT_EQ(cascade_->windows(), 730066u);
}

// The detector transcribed step by step, every rectangle placed per window: the
// scan's flattened tables and per-scale placement must give the same windows.
std::vector<CascadeRect> literal_detect(const Cascade& cascade, const Image<unsigned char>& image,
                                        uint64_t* windows) {
  const DetectionImage t = DetectionImage::from_image(&image);
  const auto at = [&](const std::vector<uint32_t>& table, int r, int c) {
    return table[static_cast<size_t>(r) * t.width + c];
  };
  // Sums a box from four table corners. The tables wrap modulo 2^32, yet the corner combination is
  // still right modulo 2^32, so casting it to int32 gives the true total whenever that total is
  // below 2^31.
  const auto box = [&](const std::vector<uint32_t>& table, int x1, int y1, int x2, int y2) {
    return static_cast<float>(static_cast<int32_t>(at(table, y2, x2) + at(table, y1, x1) -
                                                   at(table, y2, x1) - at(table, y1, x2)));
  };
  const int cw = cascade.width(), ch = cascade.height(), W = image.width(), H = image.height();
  std::vector<CascadeRect> candidates;
  *windows = 0;
  // A base window as wide as the image has no position, so nothing is scanned and the count stays
  // 0.
  if (static_cast<float>(cw) >= static_cast<float>(W)) return {};
  // The base step is a tenth of the window width, at least 1: 24 gives 2, 5 gives 1.
  const int step = std::max(1, cw / 10);
  // Height is checked before each scale and width after each growth, so the first scale's width is
  // tested only by the early return above.
  for (float s = 1.0f;;) {
    if (static_cast<float>(ch) * s >= static_cast<float>(H)) break;
    // Window sides are truncated: at s = 1.5625, 24 x s = 37.5 gives 37.
    const int ww = static_cast<int>(cw * s), wh = static_cast<int>(ch * s);
    const float area = static_cast<float>(ww * wh), stride = s * step;
    // Columns are outer, rows inner; x + ww < W leaves the last image column and row uncovered,
    // and each next position truncates x + stride.
    for (int x = 0; x + ww < W; x = static_cast<int>(x + stride)) {
      for (int y = 0; y + wh < H; y = static_cast<int>(y + stride)) {
        ++*windows;
        const float S = box(t.sum, x, y, x + ww, y + wh);
        const float Q = box(t.squared_sum, x, y, x + ww, y + wh);
        // v is the area squared times the window's variance, so sqrt(v) is the area times its
        // standard deviation; a flat window gives v = 0 and a normaliser of 1.
        const float v = Q * area - S * S;
        const float norm = std::sqrt(v) > 0.0f ? 1.0f / std::sqrt(v) : 1.0f;
        // Feature rectangles scale by the side actually used, 37 / 24 rather than 1.5625, and each
        // corner is truncated on its own before the window offset is added.
        const float n = static_cast<float>(ww) / cw;
        bool accepted = true;
        for (const Stage& stage : cascade.stages()) {
          float total = 0.0f;
          for (const Classifier& c : stage.classifiers) {
            float f = 0.0f;
            for (size_t k = 0; k < c.feature.rects.size(); ++k) {
              const CascadeRect& r = c.feature.rects[k];
              const float R =
                  box(t.sum, x + static_cast<int>(r.x1 * n), y + static_cast<int>(r.y1 * n),
                      x + static_cast<int>(r.x2 * n), y + static_cast<int>(r.y2 * n));
              // The weight is multiplied by the normaliser before the rectangle sum; float
              // rounding depends on this order, and a value near a threshold could flip under
              // another.
              f = f + (c.feature.weights[k] * norm) * R;
            }
            // A value equal to the threshold takes the right value.
            total = total + (f < c.threshold ? c.left_value : c.right_value);
          }
          // The total must be strictly above the stage threshold; written as a negation, a NaN
          // total also rejects.
          if (!(total > stage.threshold)) {
            accepted = false;
            break;
          }
        }
        if (accepted) candidates.push_back({x, y, x + ww, y + wh});
      }
    }
    // The scale grows by repeated float multiplication by 1.25, not by powers computed afresh.
    s = s * 1.25f;
    if (static_cast<float>(cw) * s >= static_cast<float>(W)) break;
  }
  return group_detections(candidates);
}

TEST_F(FaceDetectionTest, TheScanMatchesAStepByStepTranscription) {
  // The middle portrait and some backdrop around it.
  Image<unsigned char> crop(300, 300, 1, 32);
  for (int y = 0; y < 300; ++y) std::memcpy(crop.row(y), photo_->row(160 + y) + 260, 300);
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = literal_detect(*cascade_, crop, &windows);
  // The crop must hold exactly one face, so the comparison covers a real detection.
  EXPECT_EQ(expected.size(), 1u);
  EXPECT_EQ(text(cascade_->detect(crop)), text(expected));
  // Window counts must match too, so the scan must visit the same number of positions as the
  // transcription.
  EXPECT_EQ(cascade_->windows(), windows);
}

// Flat pictures have zero variance in every window; none may be taken for a face, yet windows are
// still scanned and counted.
TEST_F(FaceDetectionTest, FindsNothingOnAFlatPicture) {
  for (unsigned char value : {0, 128, 255}) {
    const std::vector<CascadeRect> found = cascade_->detect(filled(320, 240, 1, value));
    EXPECT_TRUE(found.empty()) << int{value} << ": " << text(found);
    EXPECT_GT(cascade_->windows(), 0u);
  }
}

// Four threads run detect on the shared cascade and the same crop; each must return the
// single-thread result, and windows() afterwards must still equal that run's count, since every
// call scans the same positions.
TEST_F(FaceDetectionTest, ConcurrentDetectionsAgree) {
  Image<unsigned char> crop(300, 300, 1, 32);
  for (int y = 0; y < 300; ++y) std::memcpy(crop.row(y), photo_->row(160 + y) + 260, 300);
  const std::vector<CascadeRect> alone = cascade_->detect(crop);
  ASSERT_EQ(alone.size(), 1u);
  const uint64_t windows = cascade_->windows();
  std::vector<std::vector<CascadeRect>> results(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&, i] { results[i] = cascade_->detect(crop); });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(text(r), text(alone));
  EXPECT_EQ(cascade_->windows(), windows);
}

}  // namespace
}  // namespace quillmark
