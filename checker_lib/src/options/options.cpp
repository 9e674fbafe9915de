/*
 * Keeps the set of options a checker declares, fills it from the command line and answers lookups
 * by name. The constructor registers the set through a file-level pointer, and start-up then has
 * parse_options check the declarations and hand the words one by one to take_option. What was
 * given is stored inside the set, at the same index as its declaration, where value and option
 * find it afterwards. Parsing must therefore come before any lookup. Faults found on the way end
 * the run through fail.
 */
#include <string>
#include <string_view>

#include "checker/finish.h"
#include "checker/options.h"
#include "options/option_parsing.h"
#include "texts/option_texts.h"

namespace checker {

// Both members can be written through a const set, which is how parsing updates the set although
// declared_set points to const.
struct detail::OptionsAccess {
  static auto& given(const CheckerOptions& set) { return set.given_; }
  static ProtocolDefaults& defaults(const CheckerOptions& set) { return set.defaults_; }
};

namespace {

// The checker's one set of declarations, registered by its constructor
// before main. A plain pointer is initialised before any constructor runs,
// so the order of static construction does not matter.
const CheckerOptions* declared_set = nullptr;
// Only noted by the constructor, which may run before main; check_declarations reports it once
// parsing starts.
bool declared_twice = false;

namespace texts = detail::option_texts;

[[noreturn]] void fail(std::string_view first, std::string_view second = {},
                       std::string_view third = {}) {
  std::string message;
  message.append(first).append(second).append(third);
  finish(ResultCode::fail, message);
}

// The index of the declaration of `set` named `name`, or MAX_COUNT.
std::size_t index_of(const CheckerOptions& set, std::string_view name) {
  std::size_t index = 0;
  for (const OptionDeclaration& declaration : set) {
    if (declaration.name == name) return index;
    ++index;
  }
  return CheckerOptions::MAX_COUNT;
}

// Reports what the constructor could only note, then looks at the names. Each is compared with
// those before it, so of two equal names the second one fails.
void check_declarations() {
  if (declared_twice) fail(texts::TWO_SETS);
  if (declared_set->overflowed()) fail(texts::TOO_MANY);
  for (const OptionDeclaration* declaration = declared_set->begin();
       declaration != declared_set->end(); ++declaration) {
    if (declaration->name.empty()) fail(texts::BAD_NAME);
    for (const OptionDeclaration* earlier = declared_set->begin(); earlier != declaration; ++earlier)
      if (earlier->name == declaration->name) fail(texts::BAD_NAME);
  }
}

// Takes the option word `word` (its leading `--` already removed when
// native) and, when it needs one, its value from `next`. Returns how many
// words it used: 1 or 2.
std::size_t take_option(std::string_view word, const char* next, std::string_view shown_prefix,
                        bool value_may_be_attached) {
  // The word is cut at its first equals sign, so "k=a=b" is option k with value "a=b". Where
  // values may not be attached, the sign stays part of the name.
  std::size_t equals = value_may_be_attached ? word.find('=') : std::string_view::npos;
  std::string_view name = word.substr(0, equals);
  std::string shown = std::string(shown_prefix) + std::string(name);
  std::size_t index = index_of(*declared_set, name);
  if (index == CheckerOptions::MAX_COUNT) fail(texts::UNKNOWN, shown);
  // A reference into the set itself, so the changes below are what later lookups see.
  auto& given = detail::OptionsAccess::given(*declared_set)[index];
  if (given.given) fail(texts::OPTION, shown, texts::GIVEN_TWICE);
  given.given = true;
  bool takes_value = declared_set->begin()[index].kind == OptionKind::takes_value;
  // An attached value leaves the next word alone. "--k=" gives k an empty value, which still
  // counts as given.
  if (equals != std::string_view::npos) {
    if (!takes_value) fail(texts::OPTION, shown, texts::NO_VALUE_TAKEN);
    given.value = word.substr(equals + 1);
    return 1;
  }
  if (!takes_value) return 1;
  if (next == nullptr) fail(texts::OPTION, shown, texts::VALUE_NEEDED);
  // The next word is taken as the value whatever it looks like, even when it starts with "--".
  given.value = next;
  return 2;
}

}  // namespace

// Declarations beyond MAX_COUNT are dropped and the overflow noted. The address of this object is
// kept, so the set must stay alive for as long as options are parsed or looked up.
CheckerOptions::CheckerOptions(std::initializer_list<OptionDeclaration> declarations) {
  for (const OptionDeclaration& declaration : declarations) {
    if (count_ == MAX_COUNT) {
      overflowed_ = true;
      break;
    }
    declarations_[count_++] = declaration;
  }
  if (declared_set != nullptr) declared_twice = true;
  declared_set = this;
}

// An option that was declared but not given yields nullopt, while a name that was never declared
// ends the run, so a misspelt lookup does not pass for an absent option.
std::optional<std::string_view> CheckerOptions::value(std::string_view name) const {
  std::size_t index = index_of(*this, name);
  if (index == MAX_COUNT) fail(texts::NOT_DECLARED, name);
  if (!given_[index].given) return std::nullopt;
  return given_[index].value;
}

std::optional<std::string_view> option(std::string_view name) {
  if (declared_set == nullptr) fail(texts::NOT_DECLARED, name);
  return declared_set->value(name);
}

namespace detail {

bool options_declared() { return declared_set != nullptr; }

std::span<const OptionDeclaration> declared_options() {
  if (declared_set == nullptr) return {};
  return {declared_set->begin(), declared_set->end()};
}

void forget_given_options() {
  if (declared_set == nullptr) return;
  // Clears only what was given; the declarations and the protocol's defaults stay for the next
  // start-up.
  for (auto& given : OptionsAccess::given(*declared_set)) given = {};
}

void take_protocol_defaults(const ProtocolDefaults& defaults) {
  if (declared_set != nullptr) OptionsAccess::defaults(*declared_set) = defaults;
}

// With n taking a value and v a flag, the native words "--n 5 --v in.txt" move taken from 0 to 2
// to 3, and the 3 returned is the index of the first file name.
std::size_t parse_options(std::span<const char* const> words, OptionSpelling spelling) {
  if (declared_set == nullptr) return 0;
  check_declarations();
  std::size_t taken = 0;
  while (taken < words.size()) {
    std::string_view word = words[taken];
    // Null after the last word, which take_option reports as a missing value if the option needs
    // one.
    const char* next = taken + 1 < words.size() ? words[taken + 1] : nullptr;
    if (spelling == OptionSpelling::icpc) {
      taken += take_option(word, next, "", false);
      continue;
    }
    if (!word.starts_with("--")) break;
    // The closing "--" is counted as taken, so the caller goes on with the word after it.
    if (word == "--") return taken + 1;
    taken += take_option(word.substr(2), next, "--", true);
  }
  return taken;
}

// Both "--n" and "--n=5" are looked up as n, because a search that finds no equals sign leaves the
// name whole.
void refuse_option_after_files(std::string_view word) {
  if (declared_set == nullptr || !word.starts_with("--")) return;
  std::string_view name = word.substr(2);
  name = name.substr(0, name.find('='));
  if (index_of(*declared_set, name) == CheckerOptions::MAX_COUNT) return;
  fail(texts::OPTION, "--" + std::string(name), texts::AFTER_FILES);
}

}  // namespace detail

}  // namespace checker
