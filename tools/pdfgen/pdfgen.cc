// pdfgen: writes the PDF Rendering workload's document at build time from a
// fixed seed, so the archive carries no binary document and every build gets
// the same bytes. Five pages give the renderer varied work: set text in the
// standard Times, Helvetica and Courier faces (no fonts embedded), a page of
// vector drawing (filled and stroked curves, dashes, joins, clipping, a
// transparent-looking overlay made of tints), a page with a deflated RGB
// picture and a JPEG of the same scene drawn scaled and rotated, a landscape
// page with a bar chart and a table (stretched onto the portrait bitmap), and a
// closing page of text in several colours and render modes. Every content
// stream is deflated.
//
//   pdfgen <output dir>
// writes <output dir>/workload/pdf-workload.pdf.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/image.h"
#include "base/jpeg_codec.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small linear congruential generator: the same numbers on every platform.
class Random {
 public:
  // The state wraps modulo 2^32 at every step, so the sequence depends only on the seed and is the
  // same on every platform.
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t next() {
    // The top 24 bits of the state are returned because the low bits of a power-of-two linear
    // congruential generator repeat with short periods.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Returns a value in [0, n) by remainder, so n must be positive.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  // Uses the low 16 bits of next(), so the result lies in [0, 1] with both ends reachable: 0 gives
  // 0.0 and 0xffff gives exactly 1.0.
  double unit() { return static_cast<double>(next() & 0xffff) / 65535.0; }

 private:
  uint32_t state_;
};

// zlib output fits in the compressBound size, and the buffer is then trimmed to the length
// compress2 reports. The result is a zlib stream at level 9, which is the form /FlateDecode
// expects.
std::string deflate(const std::string& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&out[0]), &length,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                9) != Z_OK) {
    throw std::runtime_error("deflate failed");
  }
  out.resize(length);
  return out;
}

// Formats with two decimals, then strips trailing zeros and a bare point to keep operands short.
// For example, 1.50 becomes 1.5, 3.00 becomes 3, and -0.001, printed as -0.00, ends as 0.
std::string num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A PDF string literal: parentheses and backslashes escaped.
std::string literal(const std::string& text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// The document's objects, numbered from 1 in the order they are added.
class PdfWriter {
 public:
  // Adds an empty slot and returns its 1-based object number. This lets objects that are referred
  // to before their contents exist, such as the catalog and page tree, be numbered first and
  // filled later with set().
  int reserve() {
    objects_.emplace_back();
    return static_cast<int>(objects_.size());
  }
  // id must come from reserve() or add(); objects_ is indexed from 0.
  void set(int id, const std::string& body) { objects_[id - 1] = body; }
  int add(const std::string& body) {
    const int id = reserve();
    set(id, body);
    return id;
  }
  // /Length is the size of the stored bytes, after deflating when compress is true. The JPEG
  // stream passes false because its dictionary already names /DCTDecode.
  int add_stream(const std::string& dictionary, const std::string& data, bool compress) {
    const std::string bytes = compress ? deflate(data) : data;
    std::string body = "<< " + dictionary + (compress ? " /Filter /FlateDecode" : "") +
                       " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes +
                       "\nendstream";
    return add(body);
  }
  // The second header line holds bytes above 127 so readers treat the file as binary. offsets
  // records where each "N 0 obj" line begins, for the cross-reference table.
  std::string finish(int root, const std::string& info) const {
    std::string out = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects_.size(); ++i) {
      offsets.push_back(out.size());
      out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // Entry 0 is the head of the free list that the format requires, so both the subsection count
    // and /Size are the object count plus one.
    out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
      char line[24];
      // Each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation, the n keyword
      // and a space-newline ending.
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
      out += line;
    }
    // startxref gives the byte offset of the xref keyword, and info is an indirect reference such
    // as "12 0 R".
    out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " +
           std::to_string(root) + " 0 R /Info " + info + " >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return out;
  }

 private:
  std::vector<std::string> objects_;
};

// Sentences of our own vocabulary, chosen by the generator.
class Prose {
 public:
  explicit Prose(uint32_t seed) : random_(seed) {}
  std::string sentence() {
    static const char* const kOpen[] = {"The", "Every",    "A small",  "Our",  "Each",
                                        "No",  "The next", "One more", "This", "That"};
    static const char* const kNoun[] = {"benchmark", "worker", "kernel",   "thread",   "buffer",
                                        "page",      "result", "compiler", "machine",  "loop",
                                        "picture",   "sample", "section",  "document", "scheduler",
                                        "cache",     "record", "counter",  "window",   "signal"};
    static const char* const kVerb[] = {"measures", "renders",  "compares",  "reads",  "writes",
                                        "counts",   "checks",   "stretches", "draws",  "repeats",
                                        "collects", "releases", "follows",   "reports"};
    static const char* const kTail[] = {
        "the same job in every iteration", "a fixed amount of work",
        "its own copy of the input",       "every page of the document",
        "the time between two barriers",   "what the previous step left behind",
        "the rate in units per second",    "a white bitmap of fixed size",
        "each line before the next one",   "the digest of its output",
        "numbers that never change",       "the shapes along the curve"};
    // The bounds passed to below() match the list lengths: 10 openings, 20 nouns, 14 verbs and 12
    // tails. A larger bound would index past an array.
    std::string s = std::string(kOpen[random_.below(10)]) + " " + kNoun[random_.below(20)] + " " +
                    kVerb[random_.below(14)] + " " + kTail[random_.below(12)];
    // About one sentence in three gets a second clause, which draws three more numbers from the
    // generator.
    if (random_.below(3) == 0) {
      s += std::string(", and the ") + kNoun[random_.below(20)] + " " + kVerb[random_.below(14)] +
           " " + kTail[random_.below(12)];
    }
    return s + ".";
  }
  std::string paragraph(int sentences) {
    std::string p;
    // Sentences are joined by single spaces, with none before the first.
    for (int i = 0; i < sentences; ++i) p += (i ? " " : "") + sentence();
    return p;
  }
  // Exposes the generator so page_chart draws its figures from the same sequence as the prose. The
  // chart's numbers therefore depend on how much prose was generated before it.
  Random& random() { return random_; }

 private:
  Random random_;
};

// Content stream text set as wrapped lines of at most columns characters.
std::string text_block(const std::string& font, double size, double x, double y, double leading,
                       int columns, const std::string& text, double* end_y) {
  // Tf and TL set the font and leading, then Td moves to (x, y). Each line is shown with the '
  // operator, which first moves down by the leading, so the first baseline is at y - leading, not
  // y.
  std::string out = "BT /" + font + " " + num(size) + " Tf " + num(leading) + " TL " + num(x) +
                    " " + num(y) + " Td\n";
  std::istringstream words(text);
  std::string word, line;
  int lines = 0;
  auto flush = [&] {
    out += literal(line) + " '\n";
    ++lines;
    line.clear();
  };
  while (words >> word) {
    // A word joins the current line unless the line would then exceed columns characters. A single
    // word longer than columns still gets a line of its own, unbroken.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) flush();
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) flush();
  // end_y lies one leading below the last baseline. With y = 730, leading 26 and two lines, the
  // baselines are 704 and 678 and end_y is 652.
  out += "ET\n";
  *end_y = y - leading * (lines + 1);
  return out;
}

// A circle as four Bézier arcs.
std::string circle(double cx, double cy, double r) {
  // 0.5523 is the standard control-point factor for approximating a quarter circle with one cubic.
  // The path starts at the rightmost point and runs counter-clockwise through the top, left and
  // bottom back to its start.
  const double k = 0.5523 * r;
  return num(cx + r) + " " + num(cy) + " m " + num(cx + r) + " " + num(cy + k) + " " + num(cx + k) +
         " " + num(cy + r) + " " + num(cx) + " " + num(cy + r) + " c " + num(cx - k) + " " +
         num(cy + r) + " " + num(cx - r) + " " + num(cy + k) + " " + num(cx - r) + " " + num(cy) +
         " c " + num(cx - r) + " " + num(cy - k) + " " + num(cx - k) + " " + num(cy - r) + " " +
         num(cx) + " " + num(cy - r) + " c " + num(cx + k) + " " + num(cy - r) + " " + num(cx + r) +
         " " + num(cy - k) + " " + num(cx + r) + " " + num(cy) + " c\n";
}

std::string page_text(Prose* prose) {
  std::string s = "0 0 0 rg\n";
  double y = 0;
  s += text_block("F2", 22, 64, 730, 26, 60, "Rendering work for the benchmark", &y);
  s += text_block("F4", 11, 64, 700, 14, 60, "Section one: how a worker spends its time", &y);
  // Each paragraph starts 4 points below where the previous block ended; the five paragraphs hold
  // 5, 6, 7, 5 and 6 sentences.
  double top = 676;
  for (int p = 0; p < 5; ++p) {
    s += text_block("F1", 10.5, 64, top, 13, 92, prose->paragraph(5 + p % 3), &y);
    top = y - 4;
  }
  // This box spans top - 58 to top - 6, behind the code sample, whose first baseline is at top -
  // 31.
  s += "0.93 0.93 0.9 rg 56 " + num(top - 58) + " 500 52 re f 0.2 0.2 0.25 rg\n";
  const std::string code =
      "for (int i = 0; i < pages; ++i) { render(page(i), 800, 1100); count += 880000; } "
      "while (running) { step(world, 1.0f / 60.0f); frames += 1; } "
      "if (digest(text) != expected) { throw failure(\"Validation failed\"); }";
  s += text_block("F5", 9, 64, top - 20, 11, 84, code, &y);
  // Fill is reset to black after the dark slate used for the code; the final paragraph starts at
  // top - 80, clear of the box.
  s += "0 0 0 rg\n" + text_block("F3", 10, 64, top - 80, 12.5, 92, prose->paragraph(6), &y);
  return s;
}

std::string page_drawing(Random* random) {
  std::string s;
  // A grid of thin lines.
  s += "0.85 0.87 0.95 RG 0.3 w\n";
  // This draws 31 vertical and 41 horizontal lines, 18 points apart. All of them go into one path,
  // which the single S below strokes.
  for (int x = 36; x <= 576; x += 18) s += num(x) + " 36 m " + num(x) + " 756 l\n";
  for (int y = 36; y <= 756; y += 18) s += "36 " + num(y) + " m 576 " + num(y) + " l\n";
  s += "S\n";
  // Overlapping circles in tints, filled and stroked.
  for (int i = 0; i < 24; ++i) {
    // Each circle uses seven unit() values: the centre, a radius of 12 to 72, three colour
    // components in [0.3, 1] and a width of 0.5 to 2.5.
    const double cx = 90 + random->unit() * 430, cy = 420 + random->unit() * 300;
    const double r = 12 + random->unit() * 60;
    s += num(0.3 + 0.7 * random->unit()) + " " + num(0.3 + 0.7 * random->unit()) + " " +
         num(0.3 + 0.7 * random->unit()) + " rg 0.1 0.1 0.2 RG " + num(0.5 + random->unit() * 2) +
         " w\n" + circle(cx, cy, r) + "B\n";
  }
  // A star polygon with the even-odd rule.
  s += "0.9 0.6 0.1 rg 0.4 0.2 0 RG 2 w 1 j\n";
  for (int i = 0; i < 11; ++i) {
    // Stepping the angle by 4π/11 visits every fourth vertex of a regular 11-gon, starting at the
    // top and reaching all eleven because 4 and 11 share no factor. B* leaves the regions crossed
    // an even number of times unfilled.
    const double a = kPi / 2 + i * 4 * kPi / 11;
    s += num(160 + 110 * std::cos(a)) + " " + num(260 + 110 * std::sin(a)) + (i ? " l\n" : " m\n");
  }
  s += "h B*\n";
  // Dashed Bézier waves with round and square caps.
  for (int k = 0; k < 8; ++k) {
    const double y = 100 + k * 34;
    // Wave k shades from blue toward red, with a width of 1 to 5.2, dashes of 4 + k, gaps of 3 to
    // 5 and cap style k % 3 (butt, round, projecting square).
    s += num(0.1 * k) + " 0.3 " + num(1 - 0.1 * k) + " RG " + num(1 + k * 0.6) + " w [" +
         num(4 + k) + " " + num(3 + k % 3) + "] 0 d " + std::to_string(k % 3) + " J\n";
    s += "300 " + num(y) + " m 350 " + num(y + 40) + " 400 " + num(y - 40) + " 450 " + num(y) +
         " c 500 " + num(y + 40) + " 540 " + num(y - 40) + " 570 " + num(y) + " c S\n";
  }
  // Clears the dash and cap settings so later strokes are solid with butt caps.
  s += "[] 0 d 0 J\n";
  // A clipped fan of triangles.
  s += "q 330 440 m 560 440 l 560 730 l 330 730 l h W n\n";
  for (int i = 0; i < 36; ++i) {
    // This draws 36 wedges of 10 degrees about (445, 585) with radius 220. They reach past the
    // clip rectangle and are cut to it, and each wedge's colour follows its starting angle.
    const double a0 = i * kPi / 18, a1 = (i + 1) * kPi / 18;
    s += num(0.5 + 0.5 * std::cos(a0)) + " " + num(0.5 + 0.5 * std::sin(a0)) +
         " 0.6 rg 445 585 m " + num(445 + 220 * std::cos(a0)) + " " +
         num(585 + 220 * std::sin(a0)) + " l " + num(445 + 220 * std::cos(a1)) + " " +
         num(585 + 220 * std::sin(a1)) + " l h f\n";
  }
  s += "Q\n";
  double y = 0;
  s += "0 0 0 rg " + text_block("F2", 16, 64, 60, 18, 60, "Curves, dashes, joins and clipping", &y);
  return s;
}

// The picture: a sky, a sun, hills and a lake, with some grain.
Image<unsigned char> picture(int width, int height, Random* random) {
  Image<unsigned char> image(width, height, 3, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
      // Image row 0 is the top of the picture, so smaller v is higher up. The hill line wanders
      // between about 0.42 and 0.68; above it is sky, hills run down to v = 0.8, and a lake fills
      // the rest.
      const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.05 * std::sin(u * 23.0 + 1.0);
      double r, g, b;
      if (v < hill) {
        r = 0.45 + 0.4 * v;
        g = 0.6 + 0.3 * v;
        b = 0.95;
        // The sun is centred at (0.72, 0.22): a solid disc of radius 0.08 surrounded by a glow
        // that fades linearly over the next 0.12. For example, d = 0.14 gives t = 0.5.
        const double d = std::hypot(u - 0.72, v - 0.22);
        if (d < 0.08) {
          r = g = 1.0;
          b = 0.75;
        } else if (d < 0.2) {
          const double t = (0.2 - d) / 0.12;
          r += t * 0.3;
          g += t * 0.2;
        }
      } else if (v < 0.8) {
        r = 0.2 + 0.2 * std::sin(u * 40.0 + v * 30.0);
        g = 0.45 + 0.15 * std::cos(u * 17.0);
        b = 0.15;
      } else {
        r = 0.2;
        g = 0.35 + 0.1 * std::sin(v * 120.0);
        b = 0.6 + 0.1 * std::sin(u * 60.0 + v * 90.0);
      }
      // One grain value in [-0.03, 0.03] per pixel is added to all three channels. Each channel is
      // then clamped to [0, 1] and rounded to 0..255.
      const double grain = (random->unit() - 0.5) * 0.06;
      unsigned char* p = image.row(y) + x * 3;
      const double channels[3] = {r, g, b};
      for (int c = 0; c < 3; ++c) {
        const double value = std::fmin(1.0, std::fmax(0.0, channels[c] + grain));
        p[c] = static_cast<unsigned char>(std::lround(value * 255));
      }
    }
  }
  return image;
}

std::string page_images() {
  std::string s;
  // cm maps the image's unit square to 460 by 345 points at (76, 400), keeping the picture's 4:3
  // shape; the frame drawn below outlines the same rectangle.
  s += "q 460 0 0 345 76 400 cm /Im1 Do Q\n";
  // A 30-degree rotation (cos 0.866, sin 0.5) about (300, 90). The scale in the second cm applies
  // to the unit square first, giving 240 by 180 points before rotation.
  s += "q 0.866 0.5 -0.5 0.866 300 90 cm 240 0 0 180 0 0 cm /Im2 Do Q\n";
  s += "q 0.2 0.2 0.2 RG 1.5 w 76 400 460 345 re S Q\n";
  double y = 0;
  s += "0 0 0 rg " + text_block("F4", 12, 76, 380, 14, 80,
                                "A deflated RGB picture, and below it the same scene as a JPEG "
                                "drawn at a slant.",
                                &y);
  return s;
}

std::string page_chart(Prose* prose) {
  std::string s;
  double y = 0;
  s += "0 0 0 rg " + text_block("F2", 18, 48, 550, 20, 80, "Rates by workload and run", &y);
  s += "0 0 0 RG 1 w 60 80 m 60 500 l 520 500 m 60 80 m 520 80 l S\n";
  Random& random = prose->random();
  // Twelve bars, 26 points wide at a 37-point pitch from x = 72, rise 40 to 420 points from the
  // axis at y = 80, each numbered beneath.
  for (int i = 0; i < 12; ++i) {
    const double h = 40 + random.unit() * 380;
    s += num(0.2 + 0.05 * i) + " 0.4 " + num(0.9 - 0.05 * i) + " rg " + num(72 + i * 37) +
         " 80 26 " + num(h) + " re f\n";
    s += "0 0 0 rg BT /F3 8 Tf " + num(74 + i * 37) + " 68 Td (" + std::to_string(i + 1) +
         ") Tj ET\n";
  }
  // A table of figures beside the chart.
  s += "0.4 0.4 0.4 RG 0.5 w\n";
  // These 17 rules, 26 points apart from y = 80 to 496, and 4 verticals at 560, 640, 720 and 800
  // form a 16-by-3 grid. The grid fits only on the 842-point-wide landscape page.
  for (int r = 0; r <= 16; ++r)
    s += "560 " + num(80 + r * 26) + " m 800 " + num(80 + r * 26) + " l\n";
  for (int c = 0; c <= 3; ++c) s += num(560 + c * 80) + " 80 m " + num(560 + c * 80) + " 496 l\n";
  s += "S\n";
  // Rows run top down: row r's baseline sits at 88 + (15 - r) * 26, so "run 1" is in the top cell.
  // Figures range from 100.0 to 9999.9.
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 3; ++c) {
      const std::string cell = c == 0 ? "run " + std::to_string(r + 1)
                                      : std::to_string(100 + random.below(9900)) + "." +
                                            std::to_string(random.below(10));
      s += "BT /" + std::string(c == 0 ? "F1" : "F5") + " 9 Tf " + num(566 + c * 80) + " " +
           num(88 + (15 - r) * 26) + " Td " + literal(cell) + " Tj ET\n";
    }
  }
  return s;
}

std::string page_closing(Prose* prose) {
  std::string s;
  double y = 0;
  const char* fonts[] = {"F6", "F7", "F8", "F1", "F3", "F5"};
  double top = 740;
  for (int i = 0; i < 6; ++i) {
    // Render mode 2 (fill, then stroke) applies for i = 2 and 5, mode 0 (fill) otherwise. The thin
    // grey stroke shows only in mode 2.
    s += num(0.15 * (i % 3)) + " " + num(0.1 * i) + " " + num(0.5 - 0.08 * i) + " rg " +
         std::to_string(i % 3 == 2 ? 2 : 0) + " Tr 0.2 0.2 0.2 RG 0.3 w\n";
    // Lines of about 480 points: Courier's glyphs are 0.6 em wide, the others
    // average about half an em.
    const double size = 9 + i * 1.5;
    const double em = fonts[i] == std::string("F5") || fonts[i] == std::string("F8") ? 0.6 : 0.5;
    // Columns are 480 / (em * size), truncated. For F8 at 12 points this is 480 / 7.2, giving 66;
    // for F6 at 9 points it is 480 / 4.5, giving 106.
    s += text_block(fonts[i], size, 60, top, size * 1.2, static_cast<int>(480 / (em * size)),
                    prose->paragraph(4), &y);
    top = y - 6;
  }
  // Leaves the text render mode at fill when the stream ends.
  s += "0 Tr\n";
  return s;
}

std::string build_document() {
  PdfWriter pdf;
  // Both seeds are fixed: prose feeds pages 1, 4 and 5, and random feeds the picture and page 2.
  // Changing the order of these calls changes the document's bytes.
  Prose prose(20261213u);
  Random random(4242u);
  // The catalog and the page tree are reserved as objects 1 and 2 so every page can name its
  // parent before the /Kids list is known.
  const int catalog = pdf.reserve();
  const int pages = pdf.reserve();
  const char* faces[] = {"Times-Roman", "Helvetica-Bold",    "Helvetica",  "Times-Italic",
                         "Courier",     "Helvetica-Oblique", "Times-Bold", "Courier-Bold"};
  std::string font_dictionary = "<<";
  // These are standard Type1 faces, so no font program is embedded. F1 to F8 follow the order of
  // faces[]; for example, F5 is Courier.
  for (int i = 0; i < 8; ++i) {
    const int id = pdf.add(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + faces[i] +
                           " /Encoding /WinAnsiEncoding >>");
    font_dictionary += " /F" + std::to_string(i + 1) + " " + std::to_string(id) + " 0 R";
  }
  font_dictionary += " >>";

  const Image<unsigned char> scene = picture(480, 360, &random);
  std::string rgb;
  for (int y = 0; y < scene.height(); ++y) {
    // Copying width * 3 bytes per row makes the stream hold tightly packed 8-bit RGB samples, as
    // /Width 480 requires, whatever stride row() uses.
    rgb.append(reinterpret_cast<const char*>(scene.row(y)), static_cast<size_t>(scene.width()) * 3);
  }
  const int image1 = pdf.add_stream(
      "/Type /XObject /Subtype /Image /Width 480 /Height 360 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8",
      rgb, true);
  unsigned char* jpeg = nullptr;
  size_t jpeg_length = 0;
  // The same scene is encoded as a JPEG at quality 85 and stored as is under /DCTDecode; the
  // encoder's buffer is handed to base::AlignedArray.
  JPEGCodec::compress(scene, &jpeg, &jpeg_length, 85);
  base::AlignedArray<unsigned char> jpeg_owner(jpeg);
  const int image2 = pdf.add_stream(
      "/Type /XObject /Subtype /Image /Width 480 /Height 360 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8 /Filter /DCTDecode",
      std::string(reinterpret_cast<const char*>(jpeg), jpeg_length), false);
  // Every page shares this one resource dictionary, which names all eight fonts and both images.
  const std::string resources = "<< /Font " + font_dictionary + " /XObject << /Im1 " +
                                std::to_string(image1) + " 0 R /Im2 " + std::to_string(image2) +
                                " 0 R >> >>";

  // Braced initializers are evaluated in order, so the page builders draw from prose and random in
  // page order, as the seeds above assume.
  const struct {
    std::string content;
    const char* media_box;
  } page_list[] = {
      {page_text(&prose), "[0 0 612 792]"},    {page_drawing(&random), "[0 0 612 792]"},
      {page_images(), "[0 0 612 792]"},        {page_chart(&prose), "[0 0 842 595]"},
      {page_closing(&prose), "[0 0 595 842]"},
  };
  std::string kids;
  for (const auto& page : page_list) {
    // Each content stream is added just before its page object, so the objects alternate between
    // content and page.
    const int content = pdf.add_stream("", page.content, true);
    const int id = pdf.add("<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox " +
                           page.media_box + " /Resources " + resources + " /Contents " +
                           std::to_string(content) + " 0 R >>");
    kids += std::to_string(id) + " 0 R ";
  }
  // /Count must equal the five entries of page_list.
  pdf.set(pages, "<< /Type /Pages /Count 5 /Kids [" + kids + "] >>");
  pdf.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
  const int info = pdf.add("<< /Title (Rendering work) /Producer (pdfgen) >>");
  return pdf.finish(catalog, std::to_string(info) + " 0 R");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pdfgen <output dir>\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "pdfgen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  try {
    const std::string bytes = build_document();
    const std::filesystem::path path = dir / "pdf-workload.pdf";
    // The document goes to a .partial file first and is then renamed into place, so an interrupted
    // run never leaves a truncated file under the final name.
    const std::filesystem::path partial = dir / "pdf-workload.pdf.partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // flush reports a failed write while the stream is still open, so the error is raised before
      // the rename.
      if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    // rename throws std::filesystem::filesystem_error on failure, which the handler below reports
    // as exit status 1.
    std::filesystem::rename(partial, path);
  } catch (const std::exception& e) {
    std::cerr << "pdfgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
