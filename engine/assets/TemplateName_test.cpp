/*
 * Checks TemplateName from JSON text up to a loaded component. The sample types place names in a
 * list, a map, an optional and behind a base-class pointer, which gives the finder's branches
 * something to follow. Two tests decode and encode through JsonCodec, one compares the finder's
 * paths and keys with an exact list, and the last loads templates from a temporary folder through
 * Assets, once with success and once for the text of the error.
 */
#include "engine/assets/TemplateName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateNameFinder.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"
#include "engine/testing/TempDir.h"

namespace engine::template_name_test {

// The non-empty default of _first tells a field missing from the JSON, which keeps PF_Default,
// from one given as null or "", which ends up empty.
struct PrizeTable {
    ENGINE_TYPE_NAME(PrizeTable)
    TemplateName _first{"PF_Default"};
    std::vector<TemplateName> _more;
    tsl::ordered_map<std::string, TemplateName> _byCode;
    ENGINE_FIELDS(PrizeTable);
};

void PrizeTable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_first));
    v(ENGINE_FIELD(_more));
    v(ENGINE_FIELD(_byCode));
}

class IDrop {
public:
    ENGINE_TYPE_NAME(IDrop)
    virtual ~IDrop() = default;
    virtual void Fields(FieldVisitor& v) = 0;
};

class SpawnDrop : public IDrop {
public:
    ENGINE_TYPE_NAME(SpawnDrop)
    TemplateName _spawned;
    ENGINE_FIELDS(SpawnDrop);
};

void SpawnDrop::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_spawned));
}
ENGINE_REGISTER_DERIVED(SpawnDrop, IDrop);

struct Dispenser {
    ENGINE_TYPE_NAME(Dispenser)
    std::string _label = "PF_NotAName";  // text that is not a TemplateName is not found
    std::vector<PrizeTable> _tables;
    std::optional<TemplateName> _spare;
    std::shared_ptr<IDrop> _drop;
    ENGINE_FIELDS(Dispenser);
};

// The finder reports names in the order of these calls, and its test compares the list in order,
// so moving a line here means moving the expected entries too.
void Dispenser::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_label));
    v(ENGINE_FIELD(_tables));
    v(ENGINE_FIELD(_spare));
    v(ENGINE_FIELD(_drop));
}

class Dropper : public Component {
    ENGINE_COMPONENT(Dropper)
public:
    TemplateName _prize;
    int _count = 0;
    ENGINE_FIELDS(Dropper);
};

void Dropper::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_prize));
    v(ENGINE_FIELD(_count));
}

// Flattens the results to pairs of path and key, which EXPECT_EQ can compare; Found itself defines
// no equality.
std::vector<std::pair<std::string, std::string>> Pairs(const TemplateNameFinder& finder) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const TemplateNameFinder::Found& found : finder.Names()) {
        pairs.emplace_back(found.field, found.name.Key());
    }
    return pairs;
}

TEST(TemplateName, ReadsPlainTextOrNullAndRefusesOtherJson) {
    struct Case {
        const char* text;
        std::optional<std::string> key;  // nothing: the read fails
    };
    // The first four texts decode and the last four must throw. The object form with "template" is
    // among the refused ones: it serves fields that refer to a loaded template, while a name is
    // bare text.
    const Case cases[] = {
        {R"({"_first": "PF_Hat"})", "PF_Hat"},
        {R"({"_first": ""})", ""},
        {R"({"_first": null})", ""},
        {R"({})", "PF_Default"},
        {R"({"_first": 12})", std::nullopt},
        {R"({"_first": true})", std::nullopt},
        {R"({"_first": {"template": "PF_Hat"}})", std::nullopt},
        {R"({"_first": ["PF_Hat"]})", std::nullopt},
    };
    for (const Case& c : cases) {
        try {
            const PrizeTable table = JsonCodec::Decode<PrizeTable>(c.text);
            // Reaching this line means Decode returned, so a case without a key fails here. The
            // catch makes the opposite check, for a case that has a key but threw.
            ASSERT_TRUE(c.key.has_value()) << "decoded: " << c.text;
            EXPECT_EQ(table._first.Key(), *c.key) << c.text;
            EXPECT_EQ(table._first.IsEmpty(), c.key->empty()) << c.text;
        } catch (const JsonError& error) {
            ASSERT_FALSE(c.key.has_value()) << c.text << " -> " << error.what();
            const std::string what = error.what();
            EXPECT_NE(what.find("PrizeTable._first"), std::string::npos) << what;
            EXPECT_NE(what.find("a template name is a template's key (text), found"), std::string::npos)
                << what;
        }
    }
}

TEST(TemplateName, WritesItsKeyAsPlainTextAndReadsItBack) {
    PrizeTable table;
    table._first = TemplateName("PF_Hat");
    table._more = {TemplateName(), TemplateName("PF_Cap")};
    table._byCode["1234"] = TemplateName("PF_Scarf");
    const std::string text = JsonCodec::Encode(table);
    // The empty name is written as "" and not left out, so _more keeps both elements and their
    // positions.
    EXPECT_EQ(text, R"({"_first":"PF_Hat","_more":["","PF_Cap"],"_byCode":{"1234":"PF_Scarf"}})");

    const PrizeTable back = JsonCodec::Decode<PrizeTable>(text);
    EXPECT_EQ(back._first, table._first);
    EXPECT_EQ(back._more, table._more);
    EXPECT_EQ(back._byCode.at("1234"), TemplateName("PF_Scarf"));
}

TEST(TemplateNameFinder, FindsEveryNameWithItsMemberPathHoweverDeep) {
    Dispenser dispenser;
    dispenser._tables.resize(2);
    // Clears the PF_Default this element got from resize, so the expected list shows that an empty
    // name is reported; _tables[0] keeps its default and appears as PF_Default.
    dispenser._tables[1]._first = TemplateName();
    dispenser._tables[1]._more = {TemplateName("PF_Cap")};
    dispenser._tables[1]._byCode["1234"] = TemplateName("PF_Scarf");
    dispenser._spare = TemplateName("PF_Spare");
    auto drop = std::make_shared<SpawnDrop>();
    drop->_spawned = TemplateName("PF_Rat");
    // The field is declared as a pointer to IDrop, so finding PF_Rat proves that the finder goes
    // by the object's own class.
    dispenser._drop = drop;

    TemplateNameFinder finder;
    finder.Visit("", FieldTypeOf<Dispenser>(), &dispenser);
    // A list adds an index to the path and a map adds its quoted key, while the optional and the
    // pointer add nothing: "_spare", "_drop._spawned".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"_tables[0]._first", "PF_Default"},
        {"_tables[1]._first", ""},
        {"_tables[1]._more[0]", "PF_Cap"},
        {"_tables[1]._byCode[\"1234\"]", "PF_Scarf"},
        {"_spare", "PF_Spare"},
        {"_drop._spawned", "PF_Rat"},
    };
    EXPECT_EQ(Pairs(finder), expected);
}

TEST(TemplateName, ATemplateFieldReadsTheKeyAndAWrongTypeNamesTheFileObjectAndField) {
    // The loader creates components by class name, so Dropper has to be registered before either
    // file is loaded.
    ComponentRegistry::Register<Dropper>();
    engine::testing::TempDir root("template-name-test");
    std::filesystem::create_directories(root.Path() / "templates");
    const auto write = [&](const std::string& key, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Assets reads it.
        std::ofstream(root.Path() / "templates" / (key + ".json"), std::ios::binary) << text;
    };
    write("PF_Box", R"({"name": "Box", "children": [
        {"name": "Lid", "components": [{"type": "Dropper", "fields": {"_prize": "PF_Hat", "_count": 2}}]}]})");
    write("PF_Bad", R"({"components": [{"type": "Dropper", "fields": {"_prize": 7}}]})");
    Runtime runtime;
    Assets assets(root.Path());

    const std::shared_ptr<Template> box = assets.LoadTemplate("PF_Box");
    // Dropper sits on the child Lid, not on the root, hence the search through the children.
    auto* dropper = box->Root().GetComponentInChildren<Dropper>(true);
    ASSERT_NE(dropper, nullptr);
    EXPECT_EQ(dropper->_prize, TemplateName("PF_Hat"));
    TemplateNameFinder finder;
    dropper->Fields(finder);
    EXPECT_EQ(Pairs(finder), (std::vector<std::pair<std::string, std::string>>{{"_prize", "PF_Hat"}}));

    try {
        assets.LoadTemplate("PF_Bad");
        ADD_FAILURE() << "PF_Bad loaded";
    } catch (const AssetError& error) {
        const std::string what = error.what();
        // The message has to lead to the exact spot: file, object, component, field and the value
        // found. PF_Bad sets no "name", and its root is expected to go by the key.
        for (const char* mention :
             {"PF_Bad.json", "object \"PF_Bad\"", "component Dropper", "field \"_prize\"",
              "a template name is a template's key (text), found 7"}) {
            EXPECT_NE(what.find(mention), std::string::npos) << mention << "\n-> " << what;
        }
    }
}

}  // namespace engine::template_name_test
