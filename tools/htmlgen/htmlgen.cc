// htmlgen: writes the HTML pages of the text workloads at build time from fixed
// seeds, so the archive carries pages of our own and every build gets the same
// bytes.
//
//   htmlgen <output dir>
// writes, below <output dir>/workload/:
//   wikipedia_List_of_city_nicknames_in_the_United_States_1432843514.html
//       a large encyclopedia-style list page (about 0.8 MB) for the HTML5 Parse
//       workload: navigation, scripts, styles, comments, a contents box, one
//       section per state with lists and tables of made-up towns and their
//       nicknames, references and navigation boxes; entities throughout and the
//       usual malformations of pages written by hand (unclosed list items and
//       paragraphs, stray end tags, misnested inline tags, unquoted attributes,
//       bare ampersands, upper-case tags).
//   html5-dom.html
//       the processor chart of the HTML5 DOM workload, built so that the counts
//       its script checks hold exactly: 370 Intel name cells (text first), 30
//       AMD cells holding one div.description each, 400 .benchmark-bar elements
//       with "width:N%" styles of which 287 have N >= 50.
//   lzma-data.html
//       a second encyclopedia-style page (about 0.6 MB), the LZMA workload's input.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

// mt19937's output is fixed by the standard, unlike the library's
// distributions, so every draw below goes through these two helpers.
class Random {
 public:
  // Every generator owns one engine, so each page's bytes depend only on its seed and on the exact
  // sequence of draws; adding, removing or reordering any draw changes everything written after
  // it.
  explicit Random(uint32_t seed) : engine_(seed) {}
  // Uniform in [0, n).
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  // Compares a draw in [0, 100) with the percentage, so chance(0) never holds, chance(100) always
  // does and chance(15) holds for draws 0 to 14.
  bool chance(uint32_t percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    // Items must be non-empty, since below() takes the size as a modulus.
    return items[below(static_cast<uint32_t>(items.size()))];
  }

 private:
  std::mt19937 engine_;
};

// The order here is the order of the contents box, the sections and the navbox, and each entry
// adds draws to the page.
const std::vector<std::string> kStates = {
    "Alabama",       "Alaska",      "Arizona",        "Arkansas",      "California",
    "Colorado",      "Connecticut", "Delaware",       "Florida",       "Georgia",
    "Hawaii",        "Idaho",       "Illinois",       "Indiana",       "Iowa",
    "Kansas",        "Kentucky",    "Louisiana",      "Maine",         "Maryland",
    "Massachusetts", "Michigan",    "Minnesota",      "Mississippi",   "Missouri",
    "Montana",       "Nebraska",    "Nevada",         "New Hampshire", "New Jersey",
    "New Mexico",    "New York",    "North Carolina", "North Dakota",  "Ohio",
    "Oklahoma",      "Oregon",      "Pennsylvania",   "Rhode Island",  "South Carolina",
    "South Dakota",  "Tennessee",   "Texas",          "Utah",          "Vermont",
    "Virginia",      "Washington",  "West Virginia",  "Wisconsin",     "Wyoming"};

// A town is one start plus one end; the ends with a leading blank give two-word names such as "Oak
// Falls".
const std::vector<std::string> kTownStarts = {
    "Spring", "Oak",  "Cedar", "Maple", "River", "Lake",   "Fair",  "Green",  "Mill",
    "Port",   "Glen", "Ash",   "Elm",   "Pine",  "Stone",  "Red",   "Clear",  "Rock",
    "Sun",    "Bay",  "Wil",   "Har",   "Bel",   "Hamp",   "Brook", "Clay",   "Frank",
    "Marl",   "Wood", "North", "West",  "East",  "Silver", "Iron",  "Copper", "Salt"};
const std::vector<std::string> kTownEnds = {
    "field", "ville", "ton",    "wood",     "port",      "dale",  "burg",     "view",   "ford",
    "haven", "brook", "ridge",  "crest",    "mont",      "side",  "land",     "ham",    "wick",
    "bury",  "ston",  " Falls", " Springs", " Junction", " City", " Heights", " Harbor"};
const std::vector<std::string> kThings = {
    "Peach",  "Rose",     "Brick",   "Bridge",  "Lighthouse", "Barn",          "Apple", "Oyster",
    "Cotton", "Steel",    "Glass",   "Kite",    "Banjo",      "Canoe",         "Honey", "Walnut",
    "Cheese", "Lumber",   "Marble",  "Pottery", "Railroad",   "Tulip",         "Pecan", "Blueberry",
    "Trout",  "Windmill", "Lantern", "Quilt",   "Horseshoe",  "Covered Bridge"};
const std::vector<std::string> kAdjectives = {
    "Friendly", "Magic",   "Golden", "Windy",      "Sunny",    "Hidden", "Little",
    "Big",      "Gateway", "Queen",  "Crossroads", "Heart",    "Jewel",  "Pearl",
    "Emerald",  "Bright",  "Quiet",  "Proud",      "Historic", "Busy"};
// All entries must stay lower-case ASCII letters, because sentence() upper-cases the first word by
// shifting its first character from 'a' to 'A'.
const std::vector<std::string> kWords = {
    "the",      "town",      "was",       "known",     "for",        "its",      "early",
    "mills",    "and",       "a",         "river",     "landing",    "where",    "settlers",
    "traded",   "grain",     "timber",    "with",      "steamboats", "during",   "nineteenth",
    "century",  "local",     "newspaper", "first",     "used",       "name",     "in",
    "an",       "editorial", "about",     "annual",    "festival",   "which",    "still",
    "draws",    "visitors",  "from",      "across",    "region",     "county",   "seat",
    "railroad", "arrived",   "after",     "depot",     "opened",     "growth",   "followed",
    "chamber",  "of",        "commerce",  "adopted",   "slogan",     "signs",    "at",
    "every",    "entrance",  "residents", "sometimes", "shorten",    "it",       "informal",
    "usage",    "is",        "common",    "among",     "older",      "families", "sports",
    "teams",    "high",      "school",    "mascot",    "reflects",   "this",     "heritage"};
// "Register & Tribune" is written into the references as it stands, so it adds a bare ampersand to
// the page.
const std::vector<std::string> kSources = {
    "The Valley Courier", "Prairie Gazette", "State Historical Quarterly",
    "Tri-County Herald",  "Morning Ledger",  "Almanac of Small Towns",
    "Register & Tribune", "Plains Review"};

std::string town(Random& r) { return r.pick(kTownStarts) + r.pick(kTownEnds); }

// Seven forms, each chosen by one draw of below(7), with each further pick consuming its own
// draws; for example case 2 with "Brick" gives "City of Bricks".
std::string nickname(Random& r) {
  switch (r.below(7)) {
    case 0:
      return "The " + r.pick(kThings) + " City";
    case 1:
      return r.pick(kThings) + " Capital of the World";
    case 2:
      return "City of " + r.pick(kThings) + "s";
    case 3:
      return "The " + r.pick(kAdjectives) + " City";
    case 4:
      return "The " + r.pick(kAdjectives) + " of the " + r.pick(kThings) + " Coast";
    case 5:
      return r.pick(kAdjectives) + " " + r.pick(kThings) + " Town";
    default:
      return "Home of the " + r.pick(kThings) + " Festival";
  }
}

// Builds a sentence of exactly the given number of words, the first capitalised ("the" becomes
// "The"), ending in a full stop.
std::string sentence(Random& r, int words) {
  std::string s;
  // Between two words there is a 4% chance of an insertion: half of those give " &amp;", a quarter
  // a bare " &" and a quarter a comma; the last word never gets one.
  for (int i = 0; i < words; ++i) {
    std::string w = r.pick(kWords);
    if (i == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
    if (i > 0) s += ' ';
    s += w;
    // Entities and the odd bare ampersand, as hand-written pages carry them.
    if (i + 1 < words && r.chance(4)) s += r.chance(50) ? " &amp;" : (r.chance(50) ? " &" : ",");
  }
  return s + ".";
}

// Only blanks become underscores, so "New York" gives "New_York" and every other character,
// including '&', passes through unchanged.
std::string slug(const std::string& text) {
  std::string s;
  for (char c : text) s += c == ' ' ? '_' : c;
  return s;
}

// The inline script and style blocks at the top of an article page.
void write_head(std::string& out, const std::string& title, Random& r) {
  out += "<!DOCTYPE html>\n<html class=\"client-nojs\" lang=\"en\" dir=\"ltr\">\n<head>\n";
  out += "<meta charset=\"UTF-8\"/>\n<title>" + title + " - Open Town Encyclopedia</title>\n";
  out += "<meta name=\"generator\" content=\"htmlgen\"/>\n";
  out += "<meta name=viewport content=\"width=device-width, initial-scale=1\">\n";
  // Six stylesheet links, each with its own drawn version number below 99999.
  for (int i = 0; i < 6; ++i) {
    out += "<link rel=\"stylesheet\" href=\"/static/skin-" + std::to_string(i) +
           ".css?v=" + std::to_string(r.below(99999)) + "\"/>\n";
  }
  out +=
      "<style>\n.mw-headline{font-family:Georgia,serif}\n.wikitable{border:1px solid #a2a9b1;"
      "border-collapse:collapse}\n.wikitable td,.wikitable th{padding:0.2em 0.4em}\n"
      ".reference{font-size:80%}\n#toc ul{list-style:none}\n</style>\n";
  out +=
      "<script>\ndocument.documentElement.className = "
      "document.documentElement.className.replace(/(^|\\s)client-nojs(\\s|$)/, "
      "\"$1client-js$2\");\n";
  // The revision lies in [700000000, 789999999]; the twelve categories after it are drawn from
  // kThings and may repeat.
  out += "var pageConfig = {\"title\":\"" + slug(title) +
         "\",\"revision\":" + std::to_string(700000000 + r.below(90000000)) + ",\"categories\":[";
  // The first category gets no leading comma, giving ["A","B",...].
  for (int i = 0; i < 12; ++i) out += (i ? "," : "") + std::string("\"") + r.pick(kThings) + "\"";
  // The script carries tag-like text inside a script comment, which an HTML parser must keep as
  // script text rather than as markup.
  out +=
      "]};\nfunction toggleToc(){var t=document.getElementById('toc');if(t&&t.className!=='"
      "hidden'){t.className='hidden';}else if(t){t.className='';}return false;}\n"
      "for (var i = 0; i < 3 && i < pageConfig.categories.length; i++) { /* <b>not a tag</b> */"
      " }\n</script>\n";
  out += "<!-- cached page, saved " + std::to_string(1400000000 + r.below(40000000)) + " -->\n";
  out += "</head>\n";
}

// Called once per article after the footer navbox; each item draws one access-key letter.
void write_navigation(std::string& out, Random& r) {
  out +=
      "<div id=\"mw-navigation\">\n<h2>Navigation menu</h2>\n<div id=\"p-navigation\" "
      "class=\"portal\" role=navigation>\n<ul>\n";
  const char* items[] = {
      "Main page", "Contents", "Featured content", "Current events", "Random article",
      "Donate",    "About",    "Community portal", "Recent changes", "Contact page"};
  for (const char* item : items) {
    // 'a' plus a draw below 26 gives a letter from a to z.
    out += "<li id=\"n-" + slug(item) + "\"><a href=\"/wiki/" + slug(item) + "\" title=\"" + item +
           " [alt-shift-" + static_cast<char>('a' + r.below(26)) + "]\">" + item +
           "</a>\n";  // list items left open, as many pages do
  }
  out += "</ul>\n</div>\n</div>\n";
}

// Each nickname takes the next number from the shared counter, so citation numbers run on across
// all states and the table rows.
void write_town_item(std::string& out, Random& r, const std::string& state, int* cite) {
  const std::string name = town(r);
  out += "<li><a href=\"/wiki/" + slug(name) + ",_" + slug(state) + "\" title=\"" + name + ", " +
         state + "\">" + name + "</a>";
  // One nickname always, a second with 30% chance and a third with 10%, giving one to three.
  const int names = 1 + (r.chance(30) ? 1 : 0) + (r.chance(10) ? 1 : 0);
  for (int i = 0; i < names; ++i) {
    out += i == 0 ? " &ndash; " : "; ";
    out += "&#8220;<i>" + nickname(r) + "</i>&#8221;";
    ++*cite;
    out += "<sup id=\"cite_ref-" + std::to_string(*cite) +
           "\" class=\"reference\"><a href=\"#cite_note-" + std::to_string(*cite) + "\">&#91;" +
           std::to_string(*cite) + "&#93;</a></sup>";
  }
  // 15% of items get a grey parenthetical of six words.
  if (r.chance(15))
    out += " <span style=\"color:#54595d;font-size:90%\">(" + sentence(r, 6) + ")</span>";
  // Independently of each other, 3% of items get an end tag with no start and 3% a misnested
  // bold-italic pair; then 15% omit </li>.
  if (r.chance(3)) out += "</span>";                                          // a stray end tag
  if (r.chance(3)) out += " <b><i>also " + r.pick(kAdjectives) + "</b></i>";  // misnested
  out += r.chance(85) ? "</li>\n" : "\n";  // some items left open
}

// Rows share the citation counter with the list items, so their numbers continue the page's
// sequence.
void write_town_table(std::string& out, Random& r, const std::string& state, int* cite) {
  out +=
      "<table class=\"wikitable sortable\" style=\"width:100%;margin:1em 0\">\n<tbody>"
      "<tr>\n<th scope=col>Town</th>\n<th scope=col>Nickname</th>\n<th scope=col "
      "class=unsortable>Notes</th>\n</tr>\n";
  // Eight to nineteen rows.
  const int rows = 8 + static_cast<int>(r.below(12));
  for (int i = 0; i < rows; ++i) {
    ++*cite;
    // One cell in ten uses an upper-case tag name, and its end tag matches that case.
    const std::string cell = r.chance(10) ? "TD" : "td";
    // town(r) is drawn twice here, so the link target and the shown name come from separate draws.
    out += "<tr>\n<" + cell + "><a href=\"/wiki/" + slug(town(r)) + ",_" + slug(state) + "\">" +
           town(r) + "</a></" + cell + ">\n<td>" + nickname(r) +
           "<sup class=\"reference\"><a href=\"#cite_note-" + std::to_string(*cite) + "\">&#91;" +
           std::to_string(*cite) + "&#93;</a></sup>\n";  // cell left open
    // The notes cell holds 8 to 17 words.
    out += "<td style=\"font-size:90%\">" + sentence(r, 8 + static_cast<int>(r.below(10))) +
           "</td>\n</tr>\n";
  }
  out += "</tbody></table>\n";
}

// An encyclopedia-style list page: sections per state, each a paragraph, a list
// of towns and sometimes a table.
std::string article(const std::string& title, uint32_t seed, int towns_per_state, int paragraphs) {
  // Seed, towns_per_state and paragraphs fix the whole page; the head, body, references,
  // navigation and footer all draw from this one engine in writing order.
  Random r(seed);
  std::string out;
  write_head(out, title, r);
  out += "<body class=\"mediawiki ltr sitedir-ltr skin-vector\">\n";
  out += "<div id=\"content\" class=\"mw-body\" role=\"main\">\n<a id=\"top\"></a>\n";
  out += "<h1 id=\"firstHeading\" class=\"firstHeading\" lang=\"en\">" + title + "</h1>\n";
  out += "<div id=\"bodyContent\">\n<div id=\"siteSub\">From the Open Town Encyclopedia</div>\n";
  out +=
      "<div class=\"hatnote\" role=note>For other uses, see <a href=\"/wiki/Nickname\">Nickname "
      "(disambiguation)</a>.</div>\n";
  for (int i = 0; i < paragraphs; ++i) {
    // Each intro paragraph has 20 to 44 words plus a second sentence of 15; 30% omit </p>.
    out += "<p>" + sentence(r, 20 + static_cast<int>(r.below(25))) + " " + sentence(r, 15) +
           (r.chance(70) ? "</p>\n" : "\n");  // paragraphs closed by the next block
  }
  out += "<div id=\"toc\" class=\"toc\"><div id=\"toctitle\"><h2>Contents</h2></div>\n<ul>\n";
  for (size_t i = 0; i < kStates.size(); ++i) {
    out += "<li class=\"toclevel-1 tocsection-" + std::to_string(i + 1) + "\"><a href=\"#" +
           slug(kStates[i]) + "\"><span class=\"tocnumber\">" + std::to_string(i + 1) +
           "</span> <span class=\"toctext\">" + kStates[i] + "</span></a></li>\n";
  }
  out += "</ul>\n</div>\n";
  // Counts every nickname and table row; the references list below emits exactly this many
  // entries.
  int cite = 0;
  for (const std::string& state : kStates) {
    out += "<h2><span class=\"mw-headline\" id=\"" + slug(state) + "\">" + state +
           "</span><span class=\"mw-editsection\"><span class=\"mw-editsection-bracket\">[</span>"
           "<a href=\"/w/index.php?title=" +
           slug(title) + "&amp;action=edit&amp;section=" + std::to_string(cite % 97) +
           "\" title=\"Edit section: " + state +
           "\">edit</a><span class=\"mw-editsection-bracket\">]</span></span></h2>\n";
    out += "<div role=\"note\" class=\"hatnote\">Main article: <a href=\"/wiki/List_of_towns_in_" +
           slug(state) + "\">List of towns in " + state + "</a></div>\n";
    // One paragraph of 18 to 37 words per state, and in 20% of states an HTML comment after it.
    out += "<p>" + sentence(r, 18 + static_cast<int>(r.below(20))) + "</p>\n";
    if (r.chance(20))
      out += "<!-- TODO: verify the " + state + " entries against the county records -->\n";
    out += "<ul>\n";
    // Towns per state run from half the setting up to one and a half times it less one: with 24,
    // between 12 and 35; with 16, between 8 and 23.
    const int towns = towns_per_state / 2 + static_cast<int>(r.below(towns_per_state));
    for (int i = 0; i < towns; ++i) write_town_item(out, r, state, &cite);
    out += "</ul>\n";
    // About 35% of states also get a table.
    if (r.chance(35)) write_town_table(out, r, state, &cite);
  }
  out += "<h2><span class=\"mw-headline\" id=\"References\">References</span></h2>\n";
  out +=
      "<div class=\"reflist columns references-column-width\" style=\"column-width:30em\">\n"
      "<ol class=\"references\">\n";
  // One entry per citation number, 1 to cite, each backlinking to cite_ref-i; its quoted nickname,
  // source, year (1950 to 2014) and page (1 to 60) are fresh draws.
  for (int i = 1; i <= cite; ++i) {
    out += "<li id=\"cite_note-" + std::to_string(i) +
           "\"><span class=\"mw-cite-backlink\"><b>"
           "<a href=\"#cite_ref-" +
           std::to_string(i) +
           "\">^</a></b></span> <span "
           "class=\"reference-text\"><cite class=\"citation news\">&quot;" +
           nickname(r) + "&quot;. <i>" + r.pick(kSources) + "</i>. " +
           std::to_string(1950 + r.below(65)) + ". p.&nbsp;" + std::to_string(1 + r.below(60)) +
           ".</cite></span></li>\n";
  }
  out += "</ol></div>\n";
  out +=
      "<table class=\"navbox\" style=\"border-spacing:0\"><tr><td style=\"padding:2px\">\n"
      "<div class=navbox-title>Town nicknames by state</div>\n<div class=\"navbox-list\">";
  for (const std::string& state : kStates) {
    out += "<a href=\"#" + slug(state) + "\">" + state + "</a> &middot; ";
  }
  out += "</div></td></tr></table>\n</div>\n</div>\n";
  write_navigation(out, r);
  // The day is 1 to 28.
  out +=
      "<div id=\"footer\" role=\"contentinfo\"><ul id=\"footer-info\">\n<li>This page was "
      "last edited on " +
      std::to_string(1 + r.below(28)) +
      " May 2015.</li>\n<li>Text is "
      "available under a free licence&#59; additional terms may apply.</li>\n</ul></div>\n";
  // The response time is 50 to 249.
  out +=
      "<script>(window.RLQ=window.RLQ||[]).push(function(){mw.config.set({"
      "\"wgBackendResponseTime\":" +
      std::to_string(50 + r.below(200)) + "});});</script>\n</body>\n</html>\n";
  return out;
}

// Intel rows name a model from this list; AMD rows use the next one.
const std::vector<std::string> kIntelModels = {
    "Core i7-4770K", "Core i7-4790K",  "Core i5-4690K",    "Core i7-5960X",    "Core i7-6700K",
    "Core i5-6600K", "Core i3-6100",   "Core i7-7700K",    "Core i9-7900X",    "Core i7-8700K",
    "Core i5-8400",  "Core i9-9900K",  "Xeon E5-2690 v2",  "Xeon E5-2697 v3",  "Xeon E3-1270 v5",
    "Xeon W-2145",   "Core i7-4980HQ", "Core i5-5257U",    "Core i7-6920HQ",   "Core m3-7Y32",
    "Pentium G4560", "Celeron G3900",  "Core 2 Duo E8400", "Core 2 Quad Q9650"};
const std::vector<std::string> kAMDModels = {
    "Ryzen 7 1800X",  "Ryzen 5 1600", "Ryzen 7 2700X", "Ryzen Threadripper 1950X",
    "FX-8350",        "FX-9590",      "A10-7850K",     "Phenom II X6 1100T",
    "Athlon X4 860K", "Opteron 6276"};

// The processor chart of the HTML5 DOM workload. Bars are sorted by score, so
// the first 287 rows are the wide ones.
std::string chart_page(uint32_t seed) {
  constexpr int kRows = 400, kWide = 287, kAMD = 30;
  Random r(seed);
  std::vector<bool> amd(kRows, false);
  // Draws rows until 30 distinct ones are marked; a row drawn twice is simply drawn again, so the
  // number of draws varies with the seed but not between builds.
  for (int placed = 0; placed < kAMD;) {
    const uint32_t row = r.below(kRows);
    if (!amd[row]) {
      amd[row] = true;
      ++placed;
    }
  }
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Processor chart - single-core results</title>\n<style>\n"
      "table.chart { width: 100%; border-collapse: collapse }\n"
      "td.name { white-space: nowrap }\n.benchmark-bar { height: 14px; background: #3b6fc4 }\n"
      ".description { color: #666; font-size: 85% }\n</style>\n</head>\n<body>\n"
      "<div id=\"header\">\n<h1>Single-core results</h1>\n"
      "<p>Scores of Intel and AMD processors from results that users chose to share. "
      "A score of 1000 matches the reference machine.</p>\n</div>\n"
      "<table class=\"chart\">\n<thead>\n<tr><th>Processor</th><th>Score</th>"
      "<th>Relative</th></tr>\n</thead>\n<tbody>\n";
  const int top = 9000;
  for (int i = 0; i < kRows; ++i) {
    // Widths fall from 100 to 50 over the first kWide rows and from 49 to 3
    // over the rest.
    const int width =
        i < kWide ? 100 - (i * 50) / kWide : 49 - ((i - kWide) * 46) / (kRows - kWide);
    // Score is 90 times the width plus a draw below 90; width 100 gives 9000 to 9089.
    const int score = top * width / 100 + static_cast<int>(r.below(top / 100));
    // Shifting 2 by a draw of 0 to 3 gives 2, 4, 8 or 16 cores; the draw happens on every row,
    // even when an Intel row does not print it.
    const int cores = 2 << r.below(4);
    // Rows alternate, starting with "even" at row 0.
    out += "<tr class=\"" + std::string(i % 2 ? "odd" : "even") + "\">\n";
    // AMD cells hold the name text and exactly one div.description; Intel cells hold text first
    // and at most a span, never a description.
    if (amd[i]) {
      out += "<td class=\"name\">AMD " + r.pick(kAMDModels) + "\n<div class=\"description\">" +
             std::to_string(cores) + " cores, " + std::to_string(3000 + 100 * r.below(15)) +
             " MHz, " + std::to_string(1 + r.below(40)) + " results</div></td>\n";
    } else {
      // Clock speeds run from 2.0 to 4.9 GHz, the two digits drawn separately.
      out += "<td class=\"name\">Intel " + r.pick(kIntelModels) + " @ " +
             std::to_string(2 + r.below(3)) + "." + std::to_string(r.below(10)) + " GHz";
      if (r.chance(40))
        out += " <span class=\"cores\">(" + std::to_string(cores) + " cores)</span>";
      out += "</td>\n";
    }
    out += "<td class=\"score\">" + std::to_string(score) + "</td>\n";
    out += "<td class=\"bar\"><div class=\"benchmark-bar\" style=\"width:" + std::to_string(width) +
           "%\"></div></td>\n</tr>\n";
  }
  out +=
      "</tbody>\n</table>\n<div id=\"footer\">\n<p>Processor names are shown as the "
      "processors report them.</p>\n</div>\n</body>\n</html>\n";
  return out;
}

// Closing before the check makes a failure while flushing show in the stream state as well; the
// error is reported here and the caller only sees false.
bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) {
    std::cerr << "htmlgen: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: htmlgen <output dir>\n";
    return 2;
  }
  // Pages go into a "workload" directory below the given one; create_directories reports no error
  // when it already exists.
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "htmlgen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  // The && chain stops at the first failed write, so later pages are then neither generated nor
  // written; the fixed seeds and arguments make each build write the same bytes.
  const bool ok =
      write_file(dir / "wikipedia_List_of_city_nicknames_in_the_United_States_1432843514.html",
                 article("List of city nicknames in the United States", 1432843514u, 24, 6)) &&
      write_file(dir / "html5-dom.html", chart_page(209u)) &&
      write_file(dir / "lzma-data.html",
                 article("List of river town nicknames in the United States", 201u, 16, 4));
  return ok ? 0 : 1;
}
