// The template parser (text to element tree, partials expanded on the way) and
// the render entry point. See mustache.h for the dialect.
#include "mustache/mustache.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/logging.h"
#include "base/string_util.h"

namespace mustache {
namespace {

// Reads a subscript the way atoi does (leading whitespace, optional sign,
// digits; anything else gives 0), but clamps out-of-range numbers instead of
// leaving them undefined. A clamped index never matches a real element.
int read_index(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A section name of the form name[index]: a "[" and a later "]" with at least
// one character between them. Anything after the "]" is ignored.
bool split_subscript(const std::string& name, std::string* array_name, int* index) {
  const size_t open = name.find('[');
  const size_t close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return false;
  *index = read_index(::trim(name.substr(open + 1, close - open - 1)));
  *array_name = ::trim(name.substr(0, open));
  return true;
}

// Partial names as the registry resolves them: without regard to ASCII case.
std::string partial_key(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

[[noreturn]] void partial_error(const std::string& message) {
  QM_LOG(kError) << message;
  throw std::runtime_error(message);
}

// Refuses to expand `name` below the partials in `chain` (outermost first) when
// it is one of them, or when the chain is already kMaxPartialDepth long.
void check_partial(const std::string& name, const std::vector<std::string>& chain) {
  const std::string key = partial_key(name);
  for (size_t i = 0; i < chain.size(); ++i) {
    if (partial_key(chain[i]) != key) continue;
    std::ostringstream message;
    message << "Partial \"" << name << "\" includes itself:";
    for (size_t j = i; j < chain.size(); ++j) message << " " << chain[j] << " >";
    message << " " << name << ".";
    partial_error(message.str());
  }
  if (chain.size() >= static_cast<size_t>(kMaxPartialDepth)) {
    std::ostringstream message;
    message << "Partial \"" << name << "\" nested too deep: more than " << kMaxPartialDepth
            << " levels of partials.";
    partial_error(message.str());
  }
}

// `chain` holds the partials being expanded around this text, outermost first.
std::unique_ptr<ContainerElement> parse_tree(const std::string& source, const Resources& resources,
                                             std::vector<std::string>* chain) {
  // Templates are zero-terminated texts: a zero byte ends them.
  const std::string text = source.substr(0, source.find('\0'));

  auto root = std::make_unique<ContainerElement>();
  ContainerElement* current = root.get();
  // The containers of the enclosing open sections; the current one is not on it.
  std::vector<ContainerElement*> stack;

  size_t pos = 0;
  for (;;) {
    const size_t open = text.find("{{", pos);
    if (open == std::string::npos) break;
    current->append(new TextElement(text.data() + pos, open - pos));

    const size_t kind_pos = open + 2;
    // The kind character never belongs to the closing "}}".
    const size_t close = text.find("}}", kind_pos + 1);
    if (close == std::string::npos) {
      // An opening "{{" that never closes is plain text to the end.
      current->append(new TextElement(text.data() + open, text.size() - open));
      return root;
    }

    const char kind = text[kind_pos];
    const std::string name = ::trim(text.substr(kind_pos + 1, close - kind_pos - 1));
    switch (kind) {
      case '#': {
        std::string array_name;
        int index = 0;
        SectionElement* section;
        if (split_subscript(name, &array_name, &index)) {
          section = new SubscriptElement(array_name, index);
        } else {
          section = new SectionElement(name);
        }
        current->append(section);
        stack.push_back(current);
        current = section->container();
        break;
      }
      case '^': {
        auto* section = new InvertedSectionElement(name);
        current->append(section);
        stack.push_back(current);
        current = section->container();
        break;
      }
      case '/':
        // Any close tag ends the innermost open section, whatever its name.
        QM_ASSERT(!stack.empty());
        if (!stack.empty()) {
          current = stack.back();
          stack.pop_back();
        }
        break;
      case '>': {
        check_partial(name, *chain);
        // Parsed on its own: its sections end with it, its close tags cannot
        // close ours.
        chain->push_back(name);
        std::unique_ptr<ContainerElement> partial =
            parse_tree(resources.partial_text(name), resources, chain);
        chain->pop_back();
        current->append(partial.release());
        break;
      }
      case '$':
        current->append(new StringTableElement(name));
        break;
      default:
        // The character after "{{" is part of a variable's name.
        current->append(new VariableElement(::trim(text.substr(kind_pos, close - kind_pos))));
        break;
    }
    pos = close + 2;
  }
  // Sections still open simply end here with the text.
  current->append(new TextElement(text.data() + pos, text.size() - pos));
  return root;
}

// A template outside any partial.
std::unique_ptr<ContainerElement> parse_template(const std::string& text,
                                                 const Resources& resources) {
  std::vector<std::string> chain;
  return parse_tree(text, resources, &chain);
}

}  // namespace

ContainerElement* parse(const std::string& text) { return parse(text, archive_resources()); }

ContainerElement* parse(const std::string& text, const Resources& resources) {
  return parse_template(text, resources).release();
}

std::string render(const std::string& text, const HashMap* root) {
  return render(text, root, archive_resources());
}

std::string render(const std::string& text, const HashMap* root, const Resources& resources) {
  const std::unique_ptr<ContainerElement> tree = parse_template(text, resources);
  RenderContext context(&resources);
  context.push(root);
  std::ostringstream out;
  tree->render(&context, &out);
  return out.str();
}

}  // namespace mustache
