/*
 * Builds a dormant object tree from template JSON in one recursive pass, then finishes it in two
 * more. The first pass creates objects and components and reads their fields, while references by
 * path and hinted fields are only noted down as raw field addresses. Once the tree is whole, the
 * noted references are resolved, and after that the hints are checked, since a required reference
 * is empty until then. Nested templates are built in place from their own JSON; referenced
 * templates are loaded separately and kept alive by the result. Structural errors throw an
 * AssetError that says where they are, while unknown field names and broken hints only log a
 * warning.
 */
#include "engine/assets/TemplateLoader.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Where a problem is: "file: object "Cat/Body", component Rigidbody, field "_mass"".
struct Where {
    std::string file;
    std::string object;
    std::string component;
    std::string field;

    // Leaves out the parts that are still empty, so one Where can be filled in step by step as the
    // reading goes deeper.
    std::string Text() const {
        std::string text = file + ": object \"" + object + "\"";
        if (!component.empty()) {
            text += ", component " + component;
        }
        if (!field.empty()) {
            text += ", field \"" + field + "\"";
        }
        return text;
    }
    // Never returns, which callers rely on: after a failed check they go on to use the value
    // without an else or a return.
    [[noreturn]] void Fail(const std::string& problem) const { throw AssetError(Text() + ": " + problem); }
};

// A reference whose target may not exist yet. The field address points into a component of the
// tree being built, so that component has to stay in place until ResolveReferences has run.
struct PendingRef {
    const ObjectRefFieldType* type;
    void* field;
    // Child names separated by slashes, looked up from scope; empty or "." means scope itself.
    std::string path;
    std::string component;
    // The object that paths start from: the root of the file that wrote the reference, or the
    // outermost root when a template refers to itself by key.
    GameObject* scope;
    // A copy, because the Where used during reading is gone by the time the reference is resolved.
    Where where;
};

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
}

// Trims the six decimals of std::to_string: "0.500000" becomes "0.5" and "10.000000" becomes "10".
// The loop stops right after removing the point, so the zero of "10" is kept.
std::string FormatNumber(double number) {
    std::string text = std::to_string(number);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        bool dot = text.back() == '.';
        text.pop_back();
        if (dot) {
            break;
        }
    }
    return text;
}

// The default name of an object made from a key: "street/vase_01" gives "vase_01", and a key
// without a slash is returned whole.
std::string LastPart(std::string_view key) {
    std::size_t slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

// Reads component fields; references are collected and resolved once the whole tree exists.
class TemplateReader final : public JsonReader {
public:
    TemplateReader(std::string_view key, const TemplateLoader::TemplateSource& templates,
                   std::vector<PendingRef>& pending, std::vector<std::shared_ptr<const Template>>& referenced)
        : JsonReader(true, true),
          _key(key),
          _templates(templates),
          _pending(pending),
          _referenced(referenced) {}

    // Sets the context that ReadObjectRef needs, since Read has no parameters for it. The context
    // is held by pointer and is good for this one call only, so whatever outlives the call must
    // copy it.
    void ReadField(const JsonValue& json, const FieldType& type, void* value, GameObject& scope,
                   GameObject& outerRoot, const Where& where) {
        _scope = &scope;
        _outerRoot = &outerRoot;
        _where = &where;
        Read(json, type, value);
    }

protected:
    void ReadObjectRef(const JsonValue& json, const ObjectRefFieldType& type, void* value) override {
        // An explicit null clears the field at once and queues nothing; a field left out of the
        // JSON does not get here and keeps its default.
        if (json.IsNull()) {
            type.Clear(value);
            return;
        }
        std::string path;
        std::string component;
        if (json.IsString()) {
            path = json.AsString();
        } else if (json.IsObject()) {
            for (const auto& [member, item] : json.AsObject()) {
                // All members are checked to be texts here, so the AsString calls below need no
                // checks of their own.
                if (!IsOneOf(member, {"ref", "component", "template"}) || !item.IsString()) {
                    Fail(
                        "a reference is a path, or an object with \"ref\" or \"template\" and an optional "
                        "\"component\" (texts)");
                }
            }
            const JsonValue* ref = json.Find("ref");
            const JsonValue* templateKey = json.Find("template");
            const JsonValue* componentName = json.Find("component");
            // True when both are given or both are missing; exactly one of them must be there.
            if ((ref == nullptr) == (templateKey == nullptr)) {
                Fail("a reference names either \"ref\" or \"template\"");
            }
            component = componentName != nullptr ? componentName->AsString() : std::string();
            if (templateKey != nullptr) {
                ReferToTemplate(templateKey->AsString(), component, type, value);
                return;
            }
            path = ref->AsString();
        } else {
            Fail("expected a reference (a path or an object), found " + json.Dump());
        }
        // Even a path to an object that already exists waits in the queue, so all paths are looked
        // up against the finished tree.
        _pending.push_back({&type, value, std::move(path), std::move(component), _scope, *_where});
    }

private:
    void ReferToTemplate(const std::string& key, const std::string& component, const ObjectRefFieldType& type,
                         void* value) {
        // Asking the source for the template that is being loaded would start the same load again.
        // _key is the key given to Load, so this also catches a nested template's field that
        // refers to the outermost template.
        if (key == _key) {
            // A template that refers to itself gets its own root.
            _pending.push_back({&type, value, "", component, _outerRoot, *_where});
            return;
        }
        // A copy, because the field text is extended below and the caller's Where must stay as it
        // is.
        Where where = *_where;
        std::shared_ptr<const Template> target;
        try {
            target = _templates(key);
        } catch (const AssetError& error) {
            where.Fail("referenced template \"" + key + "\": " + error.what());
        }
        // The field will point into the other template's tree, which is destroyed with that
        // template. The shared pointer passes to the finished Template, so the target lives at
        // least as long as the reference to it.
        _referenced.push_back(target);
        where.field += " (template " + key + ")";
        Assign(type, value, target->Root(), component, where);
    }

public:
    // Stores the object itself, or one of its components, in the field. Without a component name
    // the first component that the field type accepts is taken, so the order of components
    // matters. With a name, the first component of that name has to fit; a later one of the same
    // name is not tried.
    static void Assign(const ObjectRefFieldType& type, void* value, GameObject& object,
                       const std::string& component, const Where& where) {
        if (type.RefersToGameObject()) {
            if (!component.empty()) {
                where.Fail("a reference to an object names no component");
            }
            type.Assign(value, &object);
            return;
        }
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& candidate = object.GetComponentAt(i);
            if (!component.empty() && candidate.GetTypeName() != component) {
                continue;
            }
            if (type.Assign(value, &candidate)) {
                return;
            }
            if (!component.empty()) {
                where.Fail("component " + component + " on \"" + object.Name() + "\" is not a " +
                           type.Name());
            }
        }
        where.Fail(component.empty() ? "\"" + object.Name() + "\" has no component for a " + type.Name()
                                     : "\"" + object.Name() + "\" has no component " + component);
    }

private:
    std::string_view _key;
    const TemplateLoader::TemplateSource& _templates;
    std::vector<PendingRef>& _pending;
    std::vector<std::shared_ptr<const Template>>& _referenced;
    // Set by ReadField before each read and null until the first one.
    GameObject* _scope = nullptr;
    GameObject* _outerRoot = nullptr;
    const Where* _where = nullptr;
};

// A field with hints, checked once the whole tree (and its references) exists.
struct HintCheck {
    const FieldType* type;
    void* value;
    FieldHints hints;
    Where where;
};

// Reads the JSON fields of one component into its Fields(): keys are the fields' names exactly.
class ComponentFields final : public FieldVisitor {
public:
    // The JSON may be null, for a component without "fields", but otherwise it must be an object;
    // callers check that first. _where already names the object and the component, and each field
    // read adds its own name to a copy.
    ComponentFields(const JsonValue* fields, TemplateReader& reader, GameObject& scope, GameObject& outerRoot,
                    Where where, std::vector<HintCheck>& checks)
        : _fields(fields),
          _reader(reader),
          _scope(scope),
          _outerRoot(outerRoot),
          _where(std::move(where)),
          _checks(checks) {
        if (_fields != nullptr) {
            _used.assign(_fields->Size(), false);
        }
    }

    // Called by the component's Fields() for each field it declares. A field that the JSON doesn't
    // mention is left untouched, which is what lets an override change one field and keep the
    // rest.
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        if (_fields == nullptr) {
            return;
        }
        const auto& members = _fields->AsObject();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == name) {
                _used[i] = true;
                Read(members[i].second, name, type, value);
                return;
            }
        }
    }

    // The check is queued even if the JSON leaves the field out, so a required reference that
    // nobody set is still reported. The value itself is not looked at yet, because a later
    // override or a pending reference may change it.
    void VisitHinted(std::string_view name, const FieldType& type, void* value,
                     const FieldHints& hints) override {
        Visit(name, type, value);
        Where where = _where;
        where.field = std::string(name);
        _checks.push_back({&type, value, hints, std::move(where)});
    }

    // A key that no field takes is a warning: the data stays loadable and says what it lost.
    void WarnUnused() const {
        // _used has one flag per JSON member and stays empty when there is no JSON, so the loop
        // then does nothing. It has to run after Fields(), or every key would look unused.
        for (std::size_t i = 0; i < _used.size(); ++i) {
            if (!_used[i]) {
                Where where = _where;
                where.field = _fields->AsObject()[i].first;
                Log::Warning(where.Text() + ": no field of that name (the key is ignored)");
            }
        }
    }

private:
    void Read(const JsonValue& json, std::string_view name, const FieldType& type, void* value) {
        Where where = _where;
        where.field = std::string(name);
        // A JsonError describes only the bad value, so it is turned into an AssetError that adds
        // the file, object, component and field.
        try {
            _reader.ReadField(json, type, value, _scope, _outerRoot, where);
        } catch (const JsonError& error) {
            where.Fail(error.what());
        }
        // These are names inside the field's own value, one level below the keys that WarnUnused
        // looks at.
        for (const std::string& member : _reader.UnknownMembers()) {
            Log::Warning(where.Text() + ": no field takes \"" + member + "\" (the key is ignored)");
        }
    }

    const JsonValue* _fields;
    TemplateReader& _reader;
    GameObject& _scope;
    GameObject& _outerRoot;
    Where _where;
    std::vector<HintCheck>& _checks;
    std::vector<bool> _used;
};

// Warns about a hinted field whose final value breaks its hint.
void CheckHint(const HintCheck& check) {
    // The kind is tested before the cast, as the casts here are static and unchecked.
    if (check.hints.required && check.type->Kind() == FieldKind::ObjectRef &&
        static_cast<const ObjectRefFieldType*>(check.type)->Target(check.value) == nullptr) {
        Log::Warning(check.where.Text() + ": a required reference is not set");
    }
    if (!check.hints.min && !check.hints.max) {
        return;
    }
    double number = 0;
    if (check.type->Kind() == FieldKind::Int) {
        number = static_cast<double>(static_cast<const IntFieldType*>(check.type)->Get(check.value));
    } else if (check.type->Kind() == FieldKind::Float) {
        number = static_cast<const FloatFieldType*>(check.type)->Get(check.value);
    } else {
        return;
    }
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // reported too. Both bounds are inclusive: with a range of 0 to 1, the value 1 passes and -0.5
    // warns.
    if ((check.hints.min && !(number >= *check.hints.min)) ||
        (check.hints.max && !(number <= *check.hints.max))) {
        Log::Warning(check.where.Text() + ": " + FormatNumber(number) + " is outside the range [" +
                     FormatNumber(check.hints.min.value_or(number)) + ", " +
                     FormatNumber(check.hints.max.value_or(number)) + "]");
    }
}

// Holds the state of one load and is used once: Run moves the collected templates out at the end.
// Build and BuildNested call each other down the tree, sharing the queues, the outermost root and
// the chain of nested keys.
class Builder {
public:
    Builder(const TemplateLoader::JsonSource& json, const TemplateLoader::FileName& fileName,
            const TemplateLoader::TemplateSource& templates, std::string_view key)
        : _json(json), _fileName(fileName), _reader(key, templates, _pending, _referenced) {
        // The outermost key starts the chain, so a template that nests itself directly is caught
        // as a loop as well.
        _nesting.emplace_back(key);
    }

    std::shared_ptr<Template> Run(std::string_view key) {
        // This node is still being walked while nested files are fetched, so the source must keep
        // earlier documents in place when it is asked for others.
        const JsonValue& root = _json(key);
        GameObject* made = nullptr;
        try {
            made = &Build(root, nullptr, nullptr, _fileName(key), "", LastPart(key));
            // References go first, because CheckHints reports a required reference that is still
            // null.
            ResolveReferences();
            CheckHints();
        } catch (...) {
            // No Template owns the tree yet, so a half-built one is destroyed here. The root is
            // null when the failure came before the first object was created.
            if (_outerRoot != nullptr) {
                Object::Destroy(_outerRoot);
            }
            throw;
        }
        return std::make_shared<Template>(std::string(key), *made, std::move(_referenced));
    }

private:
    // A null parent means the outermost object, and a null scope means that this node is the root
    // of its file. parentPath serves error messages only.
    GameObject& Build(const JsonValue& node, Transform* parent, GameObject* scope, const std::string& file,
                      const std::string& parentPath, const std::string& defaultName) {
        // The default name stands in until the real one is read, so that even a node that is not
        // an object can be located in the error.
        Where where{file, parentPath.empty() ? defaultName : parentPath + "/" + defaultName, {}, {}};
        if (!node.IsObject()) {
            where.Fail("an object is a JSON object, found " + node.Dump());
        }
        const JsonValue* name = node.Find("name");
        if (name != nullptr && !name->IsString()) {
            where.Fail("\"name\" must be a text");
        }
        const JsonValue* nestedKey = node.Find("template");
        // The node's own "name" wins, then the last part of a nested key, then the default. A
        // child {"template": "props/lamp"} without a name is called "lamp" in messages.
        std::string objectName = name != nullptr ? name->AsString()
                                 : nestedKey != nullptr && nestedKey->IsString()
                                     ? LastPart(nestedKey->AsString())
                                     : defaultName;
        where.object = parentPath.empty() ? objectName : parentPath + "/" + objectName;

        if (nestedKey != nullptr) {
            return BuildNested(node, *nestedKey, parent, scope, where, parentPath);
        }
        for (const auto& [member, value] : node.AsObject()) {
            (void)value;
            if (!IsOneOf(member, {"name", "layer", "tag", "active", "position", "rotation", "scale",
                                  "components", "children"})) {
                where.Fail("unknown member \"" + member + "\"");
            }
        }

        // Only the outermost object is created dormant by itself; the others are created under a
        // parent that already belongs to its tree.
        GameObject& object = parent != nullptr ? GameObject::Create(objectName, parent)
                                               : GameObject::CreateDormant(objectName);
        // Set once, by the first object made. If the outermost file is itself just a nested
        // template, that object is made in the inner Build call.
        if (_outerRoot == nullptr) {
            _outerRoot = &object;
        }
        // Paths start at the root of the file they are written in, so a template's references work
        // the same wherever it is nested.
        GameObject& scopeRoot = scope != nullptr ? *scope : object;
        ApplyObjectMembers(node, object, where);

        if (const JsonValue* components = node.Find("components")) {
            if (!components->IsArray()) {
                where.Fail("\"components\" must be a list");
            }
            for (const JsonValue& entry : components->AsArray()) {
                AddComponent(entry, object, scopeRoot, where);
            }
        }
        // Children come after components, because a component entry may replace the object's
        // transform and the children must be attached to the one that stays.
        if (const JsonValue* children = node.Find("children")) {
            if (!children->IsArray()) {
                where.Fail("\"children\" must be a list");
            }
            for (const JsonValue& child : children->AsArray()) {
                Build(child, &object.GetTransform(), &scopeRoot, file, where.object, "GameObject");
            }
        }
        return object;
    }

    // Builds the nested file as if it stood alone, then lays this node's members and fields over
    // the result. Components and children cannot be added here, which is why the allowed members
    // differ from those of a plain object.
    GameObject& BuildNested(const JsonValue& node, const JsonValue& keyValue, Transform* parent,
                            GameObject* scope, Where& where, const std::string& parentPath) {
        for (const auto& [member, value] : node.AsObject()) {
            (void)value;
            if (!IsOneOf(member, {"template", "name", "layer", "tag", "active", "position", "rotation",
                                  "scale", "fields"})) {
                where.Fail("unknown member \"" + member + "\" (a nested template takes only overrides)");
            }
        }
        const JsonValue* overrides = node.Find("fields");
        if (overrides != nullptr && !overrides->IsObject()) {
            where.Fail("\"fields\" of a nested template is an object of components' fields");
        }
        if (!keyValue.IsString()) {
            where.Fail("\"template\" must be a key");
        }
        const std::string& key = keyValue.AsString();
        // _nesting holds only the chain of templates now being built, so using one template twice
        // side by side is fine. If "a" nests "b" and "b" nests "a", the chain is a, b when "a"
        // turns up again, and the message reads "a > b > a".
        if (std::find(_nesting.begin(), _nesting.end(), key) != _nesting.end()) {
            std::string loop;
            for (const auto& k : _nesting) {
                loop += k + " > ";
            }
            where.Fail("nested templates form a loop: " + loop + key);
        }
        const JsonValue* nestedJson = nullptr;
        std::string nestedFile;
        // Only fetching the file is inside the try. An error in the nested file's content already
        // carries its own location and passes through unwrapped.
        try {
            nestedFile = _fileName(key);
            nestedJson = &_json(key);
        } catch (const AssetError& error) {
            where.Fail("nested template \"" + key + "\": " + error.what());
        }
        _nesting.push_back(key);
        const JsonValue* name = node.Find("name");
        std::string nestedName = name != nullptr && name->IsString() ? name->AsString() : LastPart(key);
        // The null scope makes the nested root the start of paths for its own file.
        GameObject& object = Build(*nestedJson, parent, nullptr, nestedFile, parentPath, nestedName);
        _nesting.pop_back();
        // Build prefers the name written in the nested file, so a name given here must be set
        // again. This happens before references are resolved, so paths have to use the new name.
        if (name != nullptr) {
            object.SetName(nestedName);
        }
        // Applied after the build, so the members given here replace those of the nested file and
        // the ones left out keep its values.
        ApplyObjectMembers(node, object, where);
        if (overrides != nullptr) {
            // References in overrides belong to the outer file, so they start from its scope. If
            // this node is that file's root, the scope is null and the object itself is the root.
            ApplyOverrides(*overrides, object, scope != nullptr ? *scope : object, where);
        }
        return object;
    }

    // Per-instance fields of a nested template's components: {"BreakableObject": {"_id": "street/vase_01"}}
    // for a component on the nested root, {"Lid/Hinge:HingeJoint": {...}} for one on a child object (a
    // path of child names under the nested root, then a colon). The class names one component of that
    // object. References in the overrides are paths in the file that writes them.
    void ApplyOverrides(const JsonValue& overrides, GameObject& nested, GameObject& scope,
                        const Where& where) {
        for (const auto& [address, fields] : overrides.AsObject()) {
            // A fresh copy for each address, as the path is added to the object's name below.
            Where at = where;
            // The last colon separates the class, so an object name in the path may contain colons
            // itself. "Lid/Hinge:HingeJoint" gives the path "Lid/Hinge" and the class
            // "HingeJoint"; without a colon the whole text is the class.
            std::size_t colon = address.rfind(':');
            std::string path = colon == std::string::npos ? std::string() : address.substr(0, colon);
            std::string typeName = colon == std::string::npos ? address : address.substr(colon + 1);
            GameObject* target = &nested;
            if (!path.empty()) {
                Transform* found = nested.GetTransform().Find(path);
                if (found == nullptr) {
                    at.Fail("override \"" + address + "\": no object at path \"" + path + "\"");
                }
                target = &found->GetGameObject();
                at.object += "/" + path;
            }
            at.component = typeName;
            if (!fields.IsObject()) {
                at.Fail("the overridden fields must be an object");
            }
            Component* component = nullptr;
            for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
                Component& candidate = target->GetComponentAt(i);
                if (candidate.GetTypeName() != typeName) {
                    continue;
                }
                // The search goes on after the first match to find out whether there is a second;
                // with two of the same class the address would be ambiguous, so it fails.
                if (component != nullptr) {
                    at.Fail("override: the object has several " + typeName + " components");
                }
                component = &candidate;
            }
            if (component == nullptr) {
                at.Fail("override: the object has no " + typeName + " component");
            }
            ComponentFields visitor(&fields, _reader, scope, *_outerRoot, at, _checks);
            // The second visit of this component: its own file was read when the component was
            // added. Hinted fields are queued again, now with the place of the override.
            component->Fields(visitor);
            visitor.WarnUnused();
        }
    }

    void CheckHints() {
        std::vector<const void*> seen;
        // The last visit of a field (an override) has the final say; report each field once.
        for (auto it = _checks.rbegin(); it != _checks.rend(); ++it) {
            // Fields are recognised by address. Going backwards, the entry from the last override
            // is met first, and the earlier ones for the same address are skipped.
            if (std::find(seen.begin(), seen.end(), it->value) != seen.end()) {
                continue;
            }
            seen.push_back(it->value);
            CheckHint(*it);
        }
    }

    // Shared by plain objects and nested templates. Only the members present are applied, so the
    // same code sets up a new object and overrides a built one.
    void ApplyObjectMembers(const JsonValue& node, GameObject& object, const Where& where) {
        if (const JsonValue* layer = node.Find("layer")) {
            int index = -1;
            if (layer->IsString()) {
                index = LayerMask::NameToLayer(layer->AsString());
                if (index < 0) {
                    where.Fail("unknown layer \"" + layer->AsString() + "\"");
                }
            } else if (layer->IsInt() && layer->AsInt() >= 0 && layer->AsInt() < LayerMask::LayerCount) {
                // The range was checked on the full JSON integer before it is narrowed to int.
                index = static_cast<int>(layer->AsInt());
            } else {
                where.Fail("\"layer\" is a layer name or a number 0-31, found " + layer->Dump());
            }
            object.SetLayer(index);
        }
        if (const JsonValue* tag = node.Find("tag")) {
            if (!tag->IsString()) {
                where.Fail("\"tag\" must be a text");
            }
            object.SetTag(tag->AsString());
        }
        if (const JsonValue* active = node.Find("active")) {
            if (!active->IsBool()) {
                where.Fail("\"active\" must be true or false");
            }
            object.SetActive(active->AsBool());
        }
        Transform& transform = object.GetTransform();
        if (const JsonValue* position = node.Find("position")) {
            transform.SetLocalPosition(ReadVector(*position, transform.LocalPosition(), where, "position"));
        }
        if (const JsonValue* rotation = node.Find("rotation")) {
            // The JSON holds Euler angles. They are read over zero, unlike position and scale,
            // which are read over the current value.
            transform.SetLocalRotation(
                Quaternion::Euler(ReadVector(*rotation, Vector3::zero, where, "rotation")));
        }
        if (const JsonValue* scale = node.Find("scale")) {
            transform.SetLocalScale(ReadVector(*scale, transform.LocalScale(), where, "scale"));
        }
    }

    // The vector is passed by value, so the caller's start value is read over in a copy and
    // returned only on success.
    Vector3 ReadVector(const JsonValue& json, Vector3 value, const Where& where, const char* member) {
        try {
            JsonReader().Read(json, FieldTypeOf<Vector3>(), &value);
        } catch (const JsonError& error) {
            where.Fail(std::string("\"") + member + "\": " + error.what());
        }
        return value;
    }

    // Creates a component by class name, attaches it and then reads its fields. The scope is the
    // start for paths in those fields, not necessarily the object that the component sits on.
    void AddComponent(const JsonValue& entry, GameObject& object, GameObject& scope,
                      const Where& objectWhere) {
        Where where = objectWhere;
        if (!entry.IsObject()) {
            where.Fail("a component is an object with \"type\", found " + entry.Dump());
        }
        const JsonValue* type = entry.Find("type");
        if (type == nullptr || !type->IsString()) {
            where.Fail("a component needs a \"type\" naming its class");
        }
        where.component = type->AsString();
        for (const auto& [member, value] : entry.AsObject()) {
            (void)value;
            if (!IsOneOf(member, {"type", "enabled", "fields"})) {
                where.Fail("unknown member \"" + member + "\"");
            }
        }
        // The registry returns null for a name it does not know, and that ends the load: without
        // the class there are no fields to read the data into.
        std::unique_ptr<Component> component = ComponentRegistry::Create(type->AsString());
        if (component == nullptr) {
            where.Fail("unknown component (no class of that name is registered)");
        }
        if (const JsonValue* enabled = entry.Find("enabled")) {
            if (!enabled->IsBool()) {
                where.Fail("\"enabled\" must be true or false");
            }
            component->SetEnabled(enabled->AsBool());
        }
        const JsonValue* fields = entry.Find("fields");
        if (fields != nullptr && !fields->IsObject()) {
            where.Fail("\"fields\" must be an object");
        }
        Component* addedPtr = nullptr;
        if (auto* transform = dynamic_cast<Transform*>(component.get())) {
            // A derived transform (a UI rect) takes the place of the object's Transform.
            if (object.GetTransform().GetTypeName() != TypeName<Transform>()) {
                where.Fail("an object has one transform; it already has a " +
                           std::string(object.GetTransform().GetTypeName()));
            }
            // Ownership moves from the Component pointer to a Transform pointer. The release comes
            // after the check above, so a failure there still frees the new component.
            component.release();
            addedPtr = &object.ReplaceTransform(std::unique_ptr<Transform>(transform));
        } else {
            addedPtr = &object.AddComponent(std::move(component));
        }
        Component& added = *addedPtr;
        // Runs even without "fields", so that hinted fields are queued for checking with their
        // defaults. From here on the queues hold addresses inside this component.
        ComponentFields visitor(fields, _reader, scope, *_outerRoot, where, _checks);
        added.Fields(visitor);
        visitor.WarnUnused();
    }

    // Runs after the whole tree is built, so a component on the first child can refer to a sibling
    // listed after it. Entries are handled in the order they were read.
    void ResolveReferences() {
        for (const PendingRef& ref : _pending) {
            GameObject* target = ref.scope;
            if (!ref.path.empty() && ref.path != ".") {
                Transform* found = ref.scope->GetTransform().Find(ref.path);
                if (found == nullptr) {
                    ref.where.Fail("no object at path \"" + ref.path + "\" under \"" + ref.scope->Name() +
                                   "\"");
                }
                target = &found->GetGameObject();
            }
            TemplateReader::Assign(*ref.type, ref.field, *target, ref.component, ref.where);
        }
    }

    // The sources are references to members of the TemplateLoader, which is enough because a
    // Builder lives only inside Load.
    const TemplateLoader::JsonSource& _json;
    const TemplateLoader::FileName& _fileName;
    std::vector<PendingRef> _pending;
    std::vector<std::shared_ptr<const Template>> _referenced;
    TemplateReader _reader;
    std::vector<std::string> _nesting;
    std::vector<HintCheck> _checks;
    GameObject* _outerRoot = nullptr;
};

}  // namespace

TemplateLoader::TemplateLoader(JsonSource json, FileName fileName, TemplateSource templates)
    : _json(std::move(json)), _fileName(std::move(fileName)), _templates(std::move(templates)) {}

// Each call gets its own Builder, so no queue or nesting chain carries over from one load to the
// next. The key's text must stay valid until the call returns; the Template keeps its own copy.
std::shared_ptr<Template> TemplateLoader::Load(std::string_view key) {
    Builder builder(_json, _fileName, _templates, key);
    return builder.Run(key);
}

}  // namespace engine
