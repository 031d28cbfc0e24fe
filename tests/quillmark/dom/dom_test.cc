// Tests of the document model: what a parse tree becomes (only elements and
// text, class names split at spaces, every attribute kept), the stackless walk
// against the recursive count, the queries, the edits that keep the links
// right, and the region: aligned blocks and std::bad_alloc when it is too small.
#include "quillmark/dom/dom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "quillmark/dom/collection.h"
#include "quillmark/dom/element.h"
#include "quillmark/dom/gumbo_page.h"
#include "quillmark/dom/text.h"

namespace quillmark {
namespace {

using dom::Element;
using dom::Node;

const char kPage[] =
    "<html><head><title>T</title></head><body>\n<!-- a comment -->\n"
    "<div class=\"a  b a\" id=\"x\" data-k=\"v\">Hi &amp; bye<span>there</span></div>\n  "
    "<p></p><custom-box>z</custom-box></body></html>";

// The page's document, in dump form.
const char kPageDump[] =
    "0 element html id \"\" class  attrs \n"
    " 1 element head id \"\" class  attrs \n"
    "  2 element title id \"\" class  attrs \n"
    "   3 text T\n"
    " 1 element body id \"\" class  attrs \n"
    "  2 element div id \"\" class {a}{b}{a} attrs [class: 'a  b a'][id: 'x'][data-k: 'v']\n"
    "   3 text Hi & bye\n"
    "   3 element span id \"\" class  attrs \n"
    "    4 text there\n"
    "  2 element p id \"\" class  attrs \n"
    "  2 element  id \"\" class  attrs \n"
    "   3 text z\n";

class DOMTest : public testing::Test {
 protected:
  DOMTest() : page_(kPage), dom_(page_.root()) {}

  Element* only(std::unique_ptr<dom::Collection> c) {
    EXPECT_EQ(c->length(), 1u);
    return c->length() == 1 ? static_cast<Element*>(c->at(0)) : nullptr;
  }
  Element* by_tag(const char* tag) { return only(dom_.get_elements_by_tag(tag)); }

  GumboPage page_;
  DOM dom_;
};

TEST_F(DOMTest, KeepsOnlyElementsAndTextInDocumentOrder) {
  EXPECT_EQ(dom_.root()->to_str(0), kPageDump);
  EXPECT_EQ(dom_.num_nodes(), 12u);
  EXPECT_EQ(dom_.in_place_num_nodes(), 12u);
  // Every node's links agree with its parent's list.
  auto all = dom_.filter_elements([](Node*) { return true; });
  ASSERT_EQ(all->length(), 12u);
  for (Node* node : *all) {
    EXPECT_TRUE(node->is_element_node() || node->is_text_node());
    if (node->parent() != nullptr) {
      EXPECT_EQ(node->parent()->child(node->index()), node);
    }
  }
}

TEST_F(DOMTest, EveryNodeAndLongStringIsAlignedInTheRegion) {
  auto all = dom_.filter_elements([](Node*) { return true; });
  for (Node* node : *all) {
    if (node == dom_.root()) continue;  // held by the DOM object itself
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node) % alignof(std::max_align_t), 0u);
  }
  // A text too long for the string object takes an aligned region block.
  const std::string long_text(100, 'q');
  GumboPage page(("<p>x</p><p>" + long_text + "</p>").c_str());
  DOM dom(page.root());
  auto texts = dom.filter_elements([](Node* n) { return n->is_text_node(); });
  ASSERT_EQ(texts->length(), 2u);
  const auto* text = static_cast<dom::Text*>(texts->at(1));
  EXPECT_EQ(text->text(), long_text.c_str());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(text->text().data()) % alignof(std::max_align_t), 0u);
  EXPECT_TRUE(dom.region()->start <= reinterpret_cast<const uint8_t*>(text->text().data()));
}

TEST_F(DOMTest, ClassNamesSplitAtSpacesOnly) {
  Element* div = by_tag("div");
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->classes().names(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_TRUE(div->match_class_name("b"));
  EXPECT_FALSE(div->match_class_name("a b"));
  div->classes().remove("a");
  EXPECT_EQ(div->classes().names(), (std::vector<std::string>{"b", "a"}));
  div->classes().remove("zz");
  EXPECT_EQ(div->classes().names().size(), 2u);

  GumboPage page("<i class=\" c\td  \nx \">t</i>");
  DOM dom(page.root());
  auto i = dom.get_elements_by_tag("i");
  ASSERT_EQ(i->length(), 1u);
  EXPECT_EQ(static_cast<Element*>(i->at(0))->classes().names(),
            (std::vector<std::string>{"c\td", "\nx"}));
}

TEST_F(DOMTest, QueriesMatchWholeNamesAndExactTags) {
  EXPECT_EQ(dom_.get_elements_by_class_name("a")->length(), 1u);
  EXPECT_EQ(dom_.get_elements_by_class_name("A")->length(), 0u);
  EXPECT_EQ(dom_.get_elements_by_class_name("a  b a")->length(), 0u);
  EXPECT_EQ(dom_.get_elements_by_tag("DIV")->length(), 0u);
  // An unknown tag has the empty name and is found by it.
  Element* custom = by_tag("");
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->contains_text("z"));
  // The root is part of the walk.
  auto html = dom_.get_elements_by_tag("html");
  ASSERT_EQ(html->length(), 1u);
  EXPECT_EQ(html->at(0), dom_.root());
}

TEST_F(DOMTest, ContainsTextSearchesTextDescendantsOnly) {
  Element* div = by_tag("div");
  Element* p = by_tag("p");
  ASSERT_NE(div, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(div->contains_text("Hi & bye"));  // entities decoded
  EXPECT_TRUE(div->contains_text("there"));
  EXPECT_FALSE(div->contains_text("data-k"));  // attributes are not searched
  EXPECT_FALSE(div->contains_text("div"));
  EXPECT_TRUE(div->contains_text(""));
  EXPECT_TRUE(div->child(0)->contains_text(""));
  EXPECT_FALSE(p->contains_text(""));  // no children
}

TEST_F(DOMTest, AttributesKeepEveryEntryAndAnswerTheFirst) {
  Element* div = by_tag("div");
  ASSERT_NE(div, nullptr);
  EXPECT_TRUE(div->has_attribute("class"));
  EXPECT_FALSE(div->has_attribute("ID"));
  EXPECT_EQ(div->get_attribute("nope"), nullptr);
  ASSERT_NE(div->get_attribute("id"), nullptr);
  EXPECT_EQ(*div->get_attribute("id"), "x");

  dom::string name("id", dom::allocator<char>(dom_.region()));
  dom::string value("second", dom::allocator<char>(dom_.region()));
  div->attributes().set_attribute(name, value);
  EXPECT_EQ(div->attributes().size(), 4u);
  EXPECT_EQ(*div->get_attribute("id"), "x");
  // The value is edited in place.
  div->get_attribute("id")->append(" more");
  EXPECT_EQ(*div->get_attribute("id"), "x more");
}

TEST_F(DOMTest, WalkFromALeafOrInnerNodeStaysInItsSubtree) {
  Element* div = by_tag("div");
  ASSERT_NE(div, nullptr);
  Node* leaf = div->child(0);  // "Hi & bye", with a later sibling
  ASSERT_TRUE(leaf->is_text_node());
  EXPECT_EQ(leaf->in_place_num_nodes(), 1u);
  dom::Collection seen;
  leaf->filter_elements([](Node*) { return true; }, &seen);
  ASSERT_EQ(seen.length(), 1u);
  EXPECT_EQ(seen.at(0), leaf);

  // The div has later siblings too: its walk covers div, text, span, text.
  EXPECT_EQ(div->in_place_num_nodes(), 4u);
  EXPECT_EQ(div->num_nodes(), 4u);
  Element* p = by_tag("p");
  EXPECT_EQ(p->in_place_num_nodes(), 1u);
}

TEST_F(DOMTest, AnEmptyPredicateThrows) {
  dom::Collection out;
  EXPECT_THROW(dom_.root()->filter_elements(dom::Predicate(), &out), std::bad_function_call);
  EXPECT_THROW(dom_.filter_elements(dom::Predicate()), std::bad_function_call);
}

TEST_F(DOMTest, CollectionsFilterInPlaceAndSearchSubtrees) {
  auto elements = dom_.filter_elements([](Node* n) { return n->is_element_node(); });
  EXPECT_EQ(elements->length(), 8u);
  elements->filter([](Node* n) { return static_cast<Element*>(n)->tagname() != "html"; });
  EXPECT_EQ(elements->length(), 7u);
  auto body = dom_.get_elements_by_tag("body");
  auto texts = body->filter_elements([](Node* n) { return n->is_text_node(); });
  ASSERT_EQ(texts->length(), 3u);
  EXPECT_EQ(texts->to_str(),
            "Collection 0: 0 text Hi & bye\nCollection 1: 0 text there\nCollection 2: 0 text z\n");
}

TEST_F(DOMTest, EditsKeepTheLinksTheWalkNeeds) {
  Element* div = by_tag("div");
  ASSERT_NE(div, nullptr);
  // Wrap the first text in a new heap element, as a page script would.
  dom::NodePtr wrapper = Element::create(dom_.region(), "u", {"added"});
  Node* u = wrapper.get();
  dom::NodePtr text = div->replace_child(0, std::move(wrapper));
  EXPECT_EQ(text->parent(), nullptr);
  u->append_child(std::move(text));
  EXPECT_EQ(dom_.num_nodes(), 13u);
  EXPECT_EQ(dom_.in_place_num_nodes(), 13u);
  EXPECT_EQ(dom_.get_elements_by_class_name("added")->length(), 1u);
  EXPECT_TRUE(div->contains_text("Hi"));

  // And unwrap it again: the region text goes back, the heap wrapper is freed.
  std::vector<dom::NodePtr> children = u->take_children();
  ASSERT_EQ(children.size(), 1u);
  dom::NodePtr removed = div->replace_child(u->index(), std::move(children.front()));
  EXPECT_EQ(removed.get(), u);
  removed.reset();
  EXPECT_EQ(dom_.root()->to_str(0), kPageDump);
  EXPECT_EQ(dom_.in_place_num_nodes(), 12u);
}

TEST(DOMRegionTest, TooSmallARegionThrowsBadAlloc) {
  GumboPage page(kPage);
  for (size_t size : {size_t{0}, size_t{64}, sizeof(Element) * 3}) {
    SCOPED_TRACE(size);
    EXPECT_THROW(DOM dom(page.root(), size), std::bad_alloc);
  }
  DOM fits(page.root(), 64 * 1024);
  EXPECT_EQ(fits.num_nodes(), 12u);
}

TEST(GumboPageTest, CountersWalkElements) {
  GumboPage page(
      "<div class=\"bar\">a</div><div>b</div><div class=\"bar x bar\"><span "
      "class=bar>c</span></div><div class=\"benchmark-bar\"></div><p class=bar></p>");
  // Substring matches on the class value; no class attribute, no match.
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_DIV, "bar"), 3);
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_DIV, "x"), 1);
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_SPAN, "bar"), 1);
  EXPECT_EQ(page.count_elements_with_class_name(GUMBO_TAG_TABLE, "bar"), 0);
  // html, head, body, 4 divs, 3 texts, span, p: 12 nodes, plus one.
  EXPECT_EQ(page.count_elements(), 13);
  GumboNode* body = GumboPage::get_child(page.root(), 1);
  EXPECT_EQ(GumboPage::get_child_count(body), 5);
}

}  // namespace
}  // namespace quillmark
