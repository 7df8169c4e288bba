/*
 * Implements the builder's chained calls. Each one appends a DebugOption with its kind and the
 * matching callbacks, then returns the builder, so the options keep the order of the calls.
 * Callbacks of other kinds stay empty, and calling an empty std::function throws, so users of an
 * option have to go by its Kind.
 */
#include "vendors/debugconsole/OptionBuilder.h"

namespace vendors::debugconsole {

// Neither names nor callbacks are checked here: the same category and name given twice yields two
// entries.
OptionBuilder& OptionBuilder::Bool(std::string category, std::string name, std::function<bool()> get,
                                   std::function<void(bool)> set) {
    DebugOption o;
    o.Category = std::move(category);
    o.Name = std::move(name);
    o.Kind = OptionKind::Bool;
    o.GetBool = std::move(get);
    o.SetBool = std::move(set);
    _options.push_back(std::move(o));
    return *this;
}

OptionBuilder& OptionBuilder::Int(std::string category, std::string name, std::function<int()> get,
                                  std::function<void(int)> set) {
    DebugOption o;
    o.Category = std::move(category);
    o.Name = std::move(name);
    o.Kind = OptionKind::Int;
    o.GetInt = std::move(get);
    o.SetInt = std::move(set);
    _options.push_back(std::move(o));
    return *this;
}

OptionBuilder& OptionBuilder::Text(std::string category, std::string name, std::function<std::string()> get,
                                   std::function<void(std::string)> set) {
    DebugOption o;
    o.Category = std::move(category);
    o.Name = std::move(name);
    o.Kind = OptionKind::Text;
    o.GetText = std::move(get);
    o.SetText = std::move(set);
    _options.push_back(std::move(o));
    return *this;
}

// A button has no getter or setter, which is why its ValueText is empty.
OptionBuilder& OptionBuilder::Button(std::string category, std::string name, std::function<void()> press) {
    DebugOption o;
    o.Category = std::move(category);
    o.Name = std::move(name);
    o.Kind = OptionKind::Button;
    o.Press = std::move(press);
    _options.push_back(std::move(o));
    return *this;
}

}  // namespace vendors::debugconsole
