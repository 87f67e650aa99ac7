// Tests of field registration, the generic reading and the record factories.
#include "core/foundation/Bean.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/BeanRows.h"
#include "platform/LogSink.h"

// The record classes live in a named namespace so that their full names are known.
namespace game::beantest {

using Type = Bean::Field::Type;

// Every plain kind, registered on first construction.
struct Plain : Bean {
    // All fields but active start at something other than zero or empty, so a test can tell a
    // field that was left alone from one that was reset.
    int32_t level = -1;
    std::optional<std::string> name = "init";
    std::string title = "t";
    int64_t exp = -1;
    float rate = -1.0f;
    bool active = false;

    Plain() {
        // The function-local static makes the registration run once, on the first construction,
        // and later constructions pass it by. Nothing is registered before a Plain exists, so a
        // test that looks the class up needs an object first. The order of the list is the field
        // order that decides which failure is reported first.
        static const bool kInit = Bean::initBean<Plain>({
            {"level", &Plain::level},
            {"name", &Plain::name},
            {"title", &Plain::title},
            {"exp", &Plain::exp},
            {"rate", &Plain::rate},
            {"active", &Plain::active},
        });
        (void)kInit;
    }
};

// A registered base and a derived record that lists the inherited keys itself.
struct EventContent : Bean {
    int64_t start_at = 0;
    int64_t end_at = 0;
    EventContent() {
        // This runs while a PassSeason or an Unlisted is being built as well, but it registers
        // EventContent under its own type and nothing for the derived class.
        static const bool kInit =
            Bean::initBean<EventContent>({{"start_at", &EventContent::start_at}, {"end_at", &EventContent::end_at}});
        (void)kInit;
    }
};

struct PassSeason : EventContent {
    int32_t pass_season_id = 0;
    PassSeason() {
        // A field named through PassSeason but declared in EventContent is a pointer to an
        // EventContent member, so the list has to accept members of a base class too. Leaving
        // start_at or end_at out would leave them at 0, since the reading does not fall back on
        // the list of the base.
        static const bool kInit = Bean::initBean<PassSeason>({
            {"pass_season_id", &PassSeason::pass_season_id},
            {"start_at", &PassSeason::start_at},
            {"end_at", &PassSeason::end_at},
        });
        (void)kInit;
    }
};

// Derived from a registered record, with no registration of its own.
struct Unlisted : EventContent {};

// Calls the base reading, then reads one more key; counts its calls.
struct WithOverride : Bean {
    int32_t id = 0;
    double ratio = 0;
    int calls = 0;
    WithOverride() {
        // ratio is not in the list because a double is no supported kind, as the Odd record shows;
        // the override reads it instead.
        static const bool kInit = Bean::initBean<WithOverride>({{"id", &WithOverride::id}});
        (void)kInit;
    }
    void setdata(const platform::json::Value& json) override {
        Bean::setdata(json);
        // Counted after the base reading, so a reading that throws there is not counted. The tests
        // use the count to see that a factory ran the override once per record, or not at all.
        ++calls;
        // The present value goes in as the fallback, so a record without the key keeps its ratio.
        ratio = platform::json::getDouble(json, "ratio", ratio);
    }
};

// Never registered; its override still reads its own key.
struct NeverRegistered : Bean {
    int32_t id = 0;
    std::string note;
    void setdata(const platform::json::Value& json) override {
        Bean::setdata(json);
        // When getText gives nothing, note becomes empty instead of keeping its old value, unlike
        // a registered field whose key is missing.
        note = platform::json::getText(json, "note").value_or("");
    }
};

// Classes registered by the tests themselves.
struct Twice : Bean {
    // With no constructor to register them, these records leave it to a test when the registration
    // happens and what it lists. The registry outlives a single test, so a class registered with
    // differing lists has to stay within one test.
    int32_t x = 0;
    int32_t y = 0;
    double d = 0;
};
struct Odd : Bean {
    // The one field here of a supported kind; the others are there to be turned down.
    int32_t ok = 0;
    double ratio = 0;
    uint32_t count = 0;
    int16_t small = 0;
    std::vector<int> list;
};
struct Empty : Bean {
    int32_t x = 0;
};
struct Absent : Bean {
    int32_t x = 0;
};
struct Repeated : Bean {
    int32_t x = 0;
};
struct Ordered : Bean {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};
struct Longs : Bean {
    int64_t a = 0;
    // Where int64_t is long, long long is a different type of the same width, so the two fields
    // check that both spellings are taken as Long.
    long long b = 0;
};

// A row with two fields it cannot do without, one optional one and a nested list of its own rows.
struct Needy : Bean {
    std::string type;
    int32_t health = 0;
    // Starts at -1 so that a row without defense shows as -1 and one with a defense of 0 would
    // still differ.
    int32_t defense = -1;
    std::vector<std::shared_ptr<Needy>> parts;
    Needy() {
        // The third entry marks a field as required: a list drops a row that lacks it, while a
        // single record is made all the same. defense has no mark and may be missing.
        static const bool kInit = Bean::initBean<Needy>({
            {"type", &Needy::type, Bean::required},
            {"health", &Needy::health, Bean::required},
            {"defense", &Needy::defense},
        });
        (void)kInit;
    }
    void setdata(const platform::json::Value& json) override {
        Bean::setdata(json);
        // A row without the key keeps parts as it is, which is empty for a new row. The nested
        // rows go through this same override, so parts of parts are filled the same way, and a
        // nested row can be refused without touching its parent.
        if (const platform::json::Value list = json.find("parts"); list.present())
            parts = Bean::makeBeanList<Needy>(list);
    }
};

// Read by the base reading alone, with two fields it cannot do without.
struct Sturdy : Bean {
    std::string type;
    int32_t health = 0;
    int32_t defense = -1;
    std::string note;
    Sturdy() {
        static const bool kInit = Bean::initBean<Sturdy>({
            {"type", &Sturdy::type, Bean::required},
            {"health", &Sturdy::health, Bean::required},
            {"defense", &Sturdy::defense},
            {"note", &Sturdy::note},
        });
        (void)kInit;
    }
};

// A record whose first base is not the Bean: its members lie on both sides of the Bean part.
struct Tagged {
    // The virtual destructor also settles the layout. Common ABIs put the first polymorphic base
    // at the front, so without it the Bean part would move there and Shifted would have no members
    // ahead of it.
    virtual ~Tagged() = default;
    int32_t tag = -1;
    std::string label = "none";
};
// Seen from the Bean part, tag and label lie at negative distances and weight and note at positive
// ones. A reading that finds members by their distance from the Bean has to cope with both signs.
struct Shifted : Tagged, Bean {
    float weight = 0;
    std::optional<std::string> note;
    Shifted() {
        // tag and label belong to Tagged, which knows nothing of Bean, yet they are registered
        // like the record's own members.
        static const bool kInit = Bean::initBean<Shifted>({
            {"tag", &Shifted::tag, Bean::required},
            {"label", &Shifted::label},
            {"weight", &Shifted::weight},
            {"note", &Shifted::note},
        });
        (void)kInit;
    }
};

// Deleting a record through a pointer to Bean is undefined without a virtual destructor, so losing
// it must stop the build.
static_assert(std::has_virtual_destructor_v<Bean>);
// The implicit copy constructor does not run the body of Plain(), but the object copied from was
// itself constructed, so the class is registered by then.
static_assert(std::is_copy_constructible_v<Plain> && std::is_copy_assignable_v<Plain>);

// The class has to be registered before this is called, which is why the tests first construct an
// object or call initBean. The kinds come back in registration order.
std::vector<Type> typesOf(const std::type_info& type) {
    std::vector<Type> types;
    for (const auto& f : Bean::dict().at(type)) types.push_back(f.type);
    return types;
}

std::vector<std::string> namesOf(const std::type_info& type) {
    std::vector<std::string> names;
    for (const auto& f : Bean::dict().at(type)) names.push_back(f.name);
    return names;
}

TEST(BeanInitTest, KindsComeFromTheDeclaredTypes) {
    // Not used further, but its construction is what registers Plain.
    Plain p;
    EXPECT_EQ(namesOf(typeid(Plain)), (std::vector<std::string>{"level", "name", "title", "exp", "rate", "active"}));
    // The optional name and the plain title both count as String; whether null can be told from
    // empty text depends on the member, not on the kind.
    EXPECT_EQ(typesOf(typeid(Plain)),
              (std::vector<Type>{Type::Int, Type::String, Type::String, Type::Long, Type::Float, Type::Bool}));
    // Holds the numbers behind the first and last kind, so a change to the enum that moves either
    // one shows up here.
    EXPECT_EQ(static_cast<int>(Type::Int), 0);
    EXPECT_EQ(static_cast<int>(Type::Bool), 4);

    Bean::initBean<Longs>({{"a", &Longs::a}, {"b", &Longs::b}});
    EXPECT_EQ(typesOf(typeid(Longs)), (std::vector<Type>{Type::Long, Type::Long}));
}

TEST(BeanInitTest, UnsupportedTypesAreLoggedAndLeftOut) {
    // Set up before the registration because the lines to be checked are written during that call.
    platform::LogCapture log;
    // The registration succeeds although four of its five entries are dropped: an unsupported type
    // costs the field, not the class.
    EXPECT_TRUE(Bean::initBean<Odd>({
        {"ratio", &Odd::ratio},
        {"ok", &Odd::ok},
        {"count", &Odd::count},
        {"small", &Odd::small},
        {"list", &Odd::list},
    }));
    EXPECT_EQ(namesOf(typeid(Odd)), (std::vector<std::string>{"ok"}));
    // Whole lines are compared, so their order, the full class name, the tabs and the colour marks
    // are all fixed. There is one line per dropped field, in the order of the list.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "<color=red>[Bean Init Error]\tgame::beantest::Odd\tratio</color>",
                               "<color=red>[Bean Init Error]\tgame::beantest::Odd\tcount</color>",
                               "<color=red>[Bean Init Error]\tgame::beantest::Odd\tsmall</color>",
                               "<color=red>[Bean Init Error]\tgame::beantest::Odd\tlist</color>",
                           }));

    Odd o;
    // The 2.5 has no registered field to go to, so it is passed over without a failure and ratio
    // stays 0.
    o.setdata(Json::parse(R"({"ok": 3, "ratio": 2.5})"));
    EXPECT_EQ(o.ok, 3);
    EXPECT_EQ(o.ratio, 0.0);
}

TEST(BeanInitTest, FirstRegistrationWins) {
    EXPECT_TRUE(Bean::initBean<Twice>({{"x", &Twice::x}}));
    platform::LogCapture log;
    // The refused call neither replaces the first list nor adds to it, so y is still unknown
    // afterwards. d is reported because the kinds are checked even when the class already has its
    // list.
    EXPECT_FALSE(Bean::initBean<Twice>({{"y", &Twice::y}, {"d", &Twice::d}}));
    // The later registration still reports its unsupported names.
    EXPECT_TRUE(log.contains("[Bean Init Error]\tgame::beantest::Twice\td"));
    EXPECT_EQ(namesOf(typeid(Twice)), (std::vector<std::string>{"x"}));

    Twice t;
    // y is in the input but not in the list that won, so it keeps its 0.
    t.setdata(Json::parse(R"({"x": 1, "y": 2})"));
    EXPECT_EQ(t.x, 1);
    EXPECT_EQ(t.y, 0);
}

TEST(BeanInitTest, EmptyListRegistersNoArrayDoesNot) {
    // An empty list is a registration like any other: it takes the place, so the next call returns
    // false and x is not filled.
    EXPECT_TRUE(Bean::initBean<Empty>({}));
    EXPECT_FALSE(Bean::initBean<Empty>({{"x", &Empty::x}}));
    Empty e;
    e.setdata(Json::parse(R"({"x": 1})"));
    EXPECT_EQ(e.x, 0);

    // With nullopt no entry is made at all, so the class stays open and the registration two lines
    // down still succeeds. The order of the three calls is what shows the difference from an empty
    // list.
    EXPECT_FALSE(Bean::initBean<Absent>(std::nullopt));
    EXPECT_FALSE(Bean::dict().contains(typeid(Absent)));
    EXPECT_TRUE(Bean::initBean<Absent>({{"x", &Absent::x}}));
    Absent a;
    a.setdata(Json::parse(R"({"x": 1})"));
    EXPECT_EQ(a.x, 1);
}

TEST(BeanInitTest, NameListedTwiceIsFilledTwice) {
    // Both entries name the same member and are kept as two fields; the value 4 is simply stored
    // twice.
    Bean::initBean<Repeated>({{"x", &Repeated::x}, {"x", &Repeated::x}});
    EXPECT_EQ(namesOf(typeid(Repeated)), (std::vector<std::string>{"x", "x"}));
    Repeated r;
    r.setdata(Json::parse(R"({"x": 4})"));
    EXPECT_EQ(r.x, 4);
}

TEST(BeanSetdataTest, FillsEveryKind) {
    Plain p;
    // An exp of 3000000000 is above the int32_t maximum of 2147483647, so it would not survive
    // being read as an Int. The object under extra belongs to no field and must be ignored.
    p.setdata(Json::parse(
        R"({"level": 12, "name": "Ann", "title": "Lord", "exp": 3000000000, "rate": 1.5, "active": true, "extra": {"a": 1}})"));
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.name, "Ann");
    EXPECT_EQ(p.title, "Lord");
    EXPECT_EQ(p.exp, 3000000000LL);
    EXPECT_FLOAT_EQ(p.rate, 1.5f);
    EXPECT_TRUE(p.active);
}

TEST(BeanSetdataTest, ConvertsLikeTheReader) {
    Plain p;
    // Numbers and truth values may come as text, and "True" is taken despite its capital. A null
    // empties the optional name to nullopt but turns the plain title into "", as a std::string has
    // no empty state of its own.
    p.setdata(Json::parse(R"({"level": "7", "name": null, "title": null, "exp": "42", "rate": "0.25", "active": "True"})"));
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(p.name, std::nullopt);
    EXPECT_EQ(p.title, "");
    EXPECT_EQ(p.exp, 42);
    EXPECT_FLOAT_EQ(p.rate, 0.25f);
    EXPECT_TRUE(p.active);
}

TEST(BeanSetdataTest, MissingKeysKeepInitialValues) {
    Plain p;
    // A missing key differs from a null one: here name keeps "init", while a null would have
    // cleared it.
    p.setdata(Json::parse(R"({"other": 1})"));
    EXPECT_EQ(p.level, -1);
    EXPECT_EQ(p.name, "init");
    EXPECT_EQ(p.title, "t");
    EXPECT_EQ(p.exp, -1);
    EXPECT_FLOAT_EQ(p.rate, -1.0f);
    EXPECT_FALSE(p.active);
}

TEST(BeanSetdataTest, UnconvertibleValueStopsTheReading) {
    Bean::initBean<Ordered>({{"a", &Ordered::a}, {"b", &Ordered::b}, {"c", &Ordered::c}});
    // The values are a text that is no number, a null, an object, an array and a number beyond the
    // Int range. 3e9 has to fail instead of wrapping round to some other value.
    const std::vector<const char*> bad = {R"("x")", "null", "{}", "[1]", "3e9"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        platform::LogCapture log;
        Ordered o;
        // c stands before b in the text on purpose. Fields are read in registration order a, b, c,
        // so a is already 1 when b throws, and c is still 0 although its value came earlier.
        const Json json = Json::parse(std::string(R"({"a": 1, "c": 3, "b": )") + value + "}");
        // A try block is used in place of EXPECT_THROW because the message and the half-filled
        // record are both checked afterwards.
        try {
            o.setdata(json);
            ADD_FAILURE() << "no failure";
        } catch (const platform::JsonError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("\"b\""));
        }
        EXPECT_EQ(o.a, 1);
        EXPECT_EQ(o.c, 0);
        // The exception is the whole report of the failure; nothing is logged besides.
        EXPECT_TRUE(log.lines().empty());
    }
}

// One record at a time, read in place as from the tree over a key order learnt from the rows before:
// the keys in any order, the last of a repeated key, and a failure that names the first field in
// field order and leaves the fields after it as they were.
TEST(BeanSetdataTest, ARecordReadInPlaceFillsAsFromTheTreeWhateverTheKeyOrder) {
    struct Case {
        const char* name;
        const char* row;
        const char* stored;   // "level|name|title|exp|rate|active" after the reading
        const char* failure;  // empty: none
    };
    // In the second case the level of 9 lies inside the value of x and must not be mistaken for
    // the record's own, which is 7. In the fourth the "x" is never converted, because the later 4
    // replaces it. In the last, level is stored as 5, then title fails on [1]; exp and rate would
    // fail too but are not reached, and active stays 0 although its true comes first in the text.
    const Case cases[] = {
        {"every key in field order",
         R"({"level": 12, "name": "Ann", "title": "Lord", "exp": 3000000000, "rate": 1.5, "active": true})",
         "12|Ann|Lord|3000000000|1.500000|1", ""},
        {"every key in another order, others among them",
         R"({"x": [1, {"level": 9}], "active": "True", "rate": "0.25", "exp": "42", "title": null, "name": null,
             "level": "7"})",
         "7|(none)||42|0.250000|1", ""},
        {"no key of the record", R"({"other": 1})", "-1|init|t|-1|-1.000000|0", ""},
        {"a repeated key whose first value does not convert", R"({"level": "x", "rate": 2, "level": 4})",
         "4|init|t|-1|2.000000|0", ""},
        {"texts longer than a small text holds",
         R"({"title": "a title longer than a small text holds", "name": "a name longer than a small text holds"})",
         "-1|a name longer than a small text holds|a title longer than a small text holds|-1|-1.000000|0", ""},
        {"the first failure in field order",
         R"({"active": true, "title": [1], "exp": "no", "level": 5, "rate": {}})", "5|init|t|-1|-1.000000|0",
         "\"title\": cannot read [1] as String"},
    };
    for (const Case& c : cases) {
        const platform::json::Document doc(c.row);
        // A null tree means the document was not parsed into one. Without this check the in-place
        // half could run over a tree and both halves would test the same path.
        ASSERT_EQ(doc.root().tree(), nullptr);
        const Json tree = Json::parse(c.row);
        // The same expected values serve both paths, so a difference between them fails one of the
        // two.
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inPlace ? " (in place)" : " (tree)"));
            Plain p;
            // Stays empty unless the reading throws, so an unexpected exception shows up as its
            // message in the comparison below.
            std::string failure;
            try {
                p.setdata(inPlace ? doc.root() : platform::json::Value(tree));
            } catch (const platform::JsonError& e) {
                failure = e.what();
            }
            EXPECT_EQ(failure, c.failure);
            // std::to_string writes a float with six decimals, so 1.5 becomes 1.500000. "(none)"
            // marks a name that is nullopt, which keeps it apart from an empty text such as the
            // title in the second case.
            EXPECT_EQ(std::to_string(p.level) + "|" + p.name.value_or("(none)") + "|" + p.title + "|" +
                          std::to_string(p.exp) + "|" + std::to_string(p.rate) + "|" + (p.active ? "1" : "0"),
                      c.stored);
        }
    }
    // Members on both sides of the Bean part of a record whose first base is no Bean.
    const platform::json::Document doc(R"({"weight": 2.5, "note": "n", "label": "a label longer than a small text", "tag": 3})");
    // The keys begin with members behind the Bean part and end with those in front of it, and the
    // label is too long for the usual inline buffer of a std::string. A wrong distance would
    // garble the text or its neighbours.
    Shifted s;
    s.setdata(doc.root());
    EXPECT_EQ(std::to_string(s.tag) + "|" + s.label + "|" + std::to_string(s.weight) + "|" + s.note.value_or("(none)"),
              "3|a label longer than a small text|2.500000|n");
}

TEST(BeanSetdataTest, DerivedRecordFillsOnlyWhatItRegisters) {
    PassSeason s;
    s.setdata(Json::parse(R"({"pass_season_id": 5, "start_at": 100, "end_at": 200})"));
    EXPECT_EQ(s.pass_season_id, 5);
    EXPECT_EQ(s.start_at, 100);
    EXPECT_EQ(s.end_at, 200);

    // The class has no entry of its own, and the one of EventContent is not used in its stead,
    // since the list is looked up by the exact class of the object. Both fields stay 0 without a
    // failure.
    Unlisted u;
    u.setdata(Json::parse(R"({"start_at": 100, "end_at": 200})"));
    EXPECT_EQ(u.start_at, 0);
    EXPECT_EQ(u.end_at, 0);
}

TEST(BeanSetdataTest, UnregisteredClassLeavesFieldsToItsOverride) {
    platform::LogCapture log;
    NeverRegistered r;
    // The base reading finds no list, does nothing and returns, so the override can go on to its
    // own key. id is a plain int32_t but unregistered, and so stays 0.
    r.setdata(Json::parse(R"({"id": 3, "note": "hi"})"));
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.note, "hi");
    // Reading a record must not leave an empty entry behind, as that would block a later
    // registration.
    EXPECT_FALSE(Bean::dict().contains(typeid(NeverRegistered)));
    EXPECT_TRUE(log.lines().empty());
}

TEST(BeanMakeTest, MakeBeanRunsTheOverride) {
    const auto r = Bean::makeBean<WithOverride>(Json::parse(R"({"id": 9, "ratio": 0.75})"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, 9);
    EXPECT_DOUBLE_EQ(r->ratio, 0.75);
    // One call shows that the factory went through the virtual setdata and did not read the record
    // twice.
    EXPECT_EQ(r->calls, 1);

    // A copy keeps the values.
    const WithOverride copy = *r;
    EXPECT_EQ(copy.id, 9);
}

TEST(BeanMakeTest, MakeBeanListKeepsArrayOrder) {
    EXPECT_TRUE(Bean::makeBeanList<WithOverride>(Json::array()).empty());

    const auto list = Bean::makeBeanList<WithOverride>(Json::parse(R"([{"id": 1}, {"id": 2}, {"id": 3}])"));
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(list[i]->calls, 1);
    }
}

TEST(BeanMakeTest, ListElementThatIsNotAnObjectFails) {
    // The elements that fail are a number, a null and an array. In a list such an element throws,
    // whereas makeBean given the same value by itself logs a line and returns a record with its
    // initial values.
    for (const char* array : {R"([{"id": 1}, 5])", R"([{"id": 1}, null])", R"([[{"id": 1}]])"}) {
        SCOPED_TRACE(array);
        EXPECT_THROW(Bean::makeBeanList<WithOverride>(Json::parse(array)), platform::JsonError);
    }
    // A failing field of an element reaches the caller too.
    EXPECT_THROW(Bean::makeBeanList<WithOverride>(Json::parse(R"([{"id": "x"}])")), platform::JsonError);
}

// A row without a required field (or with null there) is left out of its list, the other rows kept;
// one line per list names the class, the count and the first refused row.
TEST(BeanMakeTest, ARowWithoutARequiredFieldIsRefusedTheOthersKept) {
    struct Case {
        const char* name;
        const char* array;
        // A defense of -1 in these texts means that the row had none.
        std::vector<std::string> kept;  // "type:health:defense" of the rows kept
        const char* logLine;            // empty: nothing logged
        uint64_t refused;
    };
    // Presence counts and not the value, so a health of 0 is accepted. Elements are numbered from
    // 0, which makes the row without health in the second case element 1. In the last case the
    // first row lacks type, the second lacks both and the third lacks health: the line counts 3
    // but describes element 0 alone.
    const Case cases[] = {
        {"all there", R"([{"type": "a", "health": 5, "defense": 2}, {"type": "b", "health": 0}])",
         {"a:5:2", "b:0:-1"}, "", 0},
        {"no health", R"([{"type": "a", "health": 5}, {"type": "b"}, {"type": "c", "health": 7}])",
         {"a:5:-1", "c:7:-1"}, "game::beantest::Needy\t1\tfirst: element\t1\twithout\thealth", 1},
        {"null type", R"([{"type": null, "health": 5}, {"type": "b", "health": 6}])", {"b:6:-1"},
         "game::beantest::Needy\t1\tfirst: element\t0\twithout\ttype", 1},
        {"every row", R"([{"health": 5}, {}, {"type": "c"}])", {},
         "game::beantest::Needy\t3\tfirst: element\t0\twithout\ttype", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        // The counter keeps running across lists and tests, so the growth is compared and not the
        // total.
        const uint64_t before = Bean::refusedRows();
        std::vector<std::string> kept;
        for (const auto& row : Bean::makeBeanList<Needy>(Json::parse(c.array)))
            kept.push_back(row->type + ":" + std::to_string(row->health) + ":" + std::to_string(row->defense));
        EXPECT_EQ(kept, c.kept);
        const std::string line = c.logLine;
        if (line.empty()) {
            EXPECT_TRUE(log.lines().empty());
            EXPECT_EQ(Bean::refusedRows(), before);
        } else {
            std::string expected = "[Bean] rows refused for a missing required field\t" + line;
            EXPECT_TRUE(log.contains(expected)) << testing::PrintToString(log.lines());
            // Three refused rows still give a single line, so a bad list does not flood the log.
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(Bean::refusedRows(), before + c.refused);
        }
    }
    // Rows of a nested list are refused inside their parent, which stays.
    const auto list = Bean::makeBeanList<Needy>(
        Json::parse(R"([{"type": "p", "health": 1, "parts": [{"type": "x"}, {"type": "y", "health": 2}]}])"));
    // The nested row x has no health and is dropped from parts. The parent has both of its own
    // required fields, so it is kept with the one row that is left.
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->parts.size(), 1u);
    EXPECT_EQ(list[0]->parts[0]->type, "y");
    // A single record is made whatever it lacks; the registry marks what is required.
    EXPECT_EQ(Bean::makeBean<Needy>(Json::parse(R"({"defense": 3})"))->defense, 3);
    // The answer is the name of a required field that is missing, or nullopt when there is none.
    // Plain marks no field as required, so even an empty object lacks nothing.
    EXPECT_EQ(Bean::missingRequired(typeid(Needy), Json::parse(R"({"type": "a"})")), "health");
    EXPECT_EQ(Bean::missingRequired(typeid(Needy), Json::parse(R"({"type": "a", "health": 1})")), std::nullopt);
    EXPECT_EQ(Bean::missingRequired(typeid(Plain), Json::object()), std::nullopt);
    std::vector<bool> required;
    for (const auto& f : Bean::dict().at(typeid(Needy))) required.push_back(f.required);
    EXPECT_EQ(required, (std::vector<bool>{true, true, false}));
}

// Rows of a record read by the base reading alone, read in place and from the tree: each key in
// whatever order it comes, the last of a repeated key, the refusals and the failure of the first
// field in field order.
TEST(BeanMakeTest, PlainRowsFillTheirFieldsWhateverTheKeyOrder) {
    struct Case {
        const char* name;
        const char* array;
        std::vector<std::string> kept;  // "type:health:defense:note" of the rows kept
        const char* refusal;            // the end of the refusal line; empty: none
        const char* failure;            // the failure's message; empty: none
    };
    // For a repeated key the last value decides, also on whether a required field is there: null
    // and then 3 is kept, a text and then null is refused. A missing required field outweighs a
    // bad value, so the row with a defense of "x" and no health is refused and the list goes on.
    // When health and defense are both bad, health is named, as it comes first in field order
    // though later in the text.
    const Case cases[] = {
        {"keys in changing orders",
         R"([{"type": "a", "health": 1, "defense": 2}, {"defense": 3, "note": "n", "health": 4, "type": "b"},
             {"health": 5, "type": "c"}, {"note": "m", "type": "d", "health": 6, "x": 0}])",
         {"a:1:2:", "b:4:3:n", "c:5:-1:", "d:6:-1:m"}, "", ""},
        {"a repeated key takes its last value", R"([{"type": "a", "health": 1, "note": "x", "health": 7, "note": "y"}])",
         {"a:7:-1:y"}, "", ""},
        {"a repeated key whose first value does not convert", R"([{"type": "a", "health": "x", "health": 2}])",
         {"a:2:-1:"}, "", ""},
        {"a required key whose first value is null", R"([{"health": null, "type": "a", "health": 3}])",
         {"a:3:-1:"}, "", ""},
        {"a required field missing after filled ones",
         R"([{"note": "n", "defense": 4, "type": "a"}, {"type": "b", "health": 1}])", {"b:1:-1:"},
         "1	first: element	0	without	health", ""},
        {"a required text that is null", R"([{"type": null, "health": 1}, {"health": 1, "type": "c"}])",
         {"c:1:-1:"}, "1	first: element	0	without	type", ""},
        {"a required key whose last value is null",
         R"([{"type": "b", "health": 1}, {"type": "a", "health": 1, "type": null}])", {"b:1:-1:"},
         "1	first: element	1	without	type", ""},
        {"a value that does not convert in a row without a required field",
         R"([{"defense": "x", "type": "a"}, {"type": "b", "health": 2}])", {"b:2:-1:"},
         "1	first: element	0	without	health", ""},
        {"the failure of the first field in field order",
         R"([{"type": "a", "health": 1}, {"defense": "x", "health": "y", "type": "b"}])", {}, "",
         "\"health\": cannot read \"y\" as Int"},
        {"a failure after a repeated key", R"([{"type": "a", "health": 1, "health": 2, "defense": [1]}])", {}, "",
         "\"defense\": cannot read [1] as Int"},
    };
    for (const auto& c : cases) {
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inPlace ? " (in place)" : " (tree)"));
            const platform::json::Document doc(c.array);
            const Json tree = Json::parse(c.array);
            ASSERT_EQ(doc.root().tree(), nullptr);
            const platform::json::Value array = inPlace ? doc.root() : platform::json::Value(tree);
            platform::LogCapture log;
            // The list is complete before the loop starts, so when any row throws, kept stays
            // empty, even if good rows came before the bad one.
            std::vector<std::string> kept;
            std::string failure;
            try {
                for (const auto& row : Bean::makeBeanList<Sturdy>(array))
                    kept.push_back(row->type + ":" + std::to_string(row->health) + ":" +
                                   std::to_string(row->defense) + ":" + row->note);
            } catch (const platform::JsonError& e) {
                failure = e.what();
            }
            EXPECT_EQ(failure, c.failure);
            EXPECT_EQ(kept, c.kept);
            const std::string refusal = c.refusal;
            if (refusal.empty()) {
                EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
            } else {
                // Comparing the whole log shows that nothing else was written beside the one
                // refusal line.
                EXPECT_EQ(log.lines(),
                          (std::vector<std::string>{"<color=red>[Bean] rows refused for a missing required "
                                                    "field\tgame::beantest::Sturdy\t" +
                                                    refusal + "</color>"}));
            }
        }
    }
}

TEST(BeanMakeTest, InputOfTheWrongShapeIsSafe) {
    // Values that are no object still give a record, so a caller need not test for null. calls
    // stays at 0 because setdata is not run on them.
    for (const char* json : {"null", "[]", "5", "\"x\""}) {
        SCOPED_TRACE(json);
        platform::LogCapture log;
        const auto r = Bean::makeBean<WithOverride>(Json::parse(json));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->id, 0);
        EXPECT_EQ(r->calls, 0);
        EXPECT_TRUE(log.contains("[Bean] not a JSON object\tgame::beantest::WithOverride"));
    }
    // "[]" is left out here since an empty array is a proper list and gives an empty result in its
    // own right.
    for (const char* json : {"null", "{}", "5"}) {
        SCOPED_TRACE(json);
        platform::LogCapture log;
        EXPECT_TRUE(Bean::makeBeanList<WithOverride>(Json::parse(json)).empty());
        EXPECT_TRUE(log.contains("[Bean] not a JSON array\tgame::beantest::WithOverride"));
    }
}

// Reading a list of a Document in place gives the records the parsed tree gives.
TEST(BeanViewTest, RecordsReadInPlaceMatchTheTree) {
    // The second row has its keys in reverse order, so an order learnt from the first row does not
    // fit it. In the fourth the later level counts, and 3.5 is rounded to 4; the number 12 and the
    // value false become the texts "12" and "False".
    const std::string text = R"([
        {"level": 12, "name": "Ann", "title": "Lord", "exp": 3000000000, "rate": 1.5, "active": true, "extra": {"a": 1}},
        {"active": "True", "rate": "0.25", "exp": "42", "title": null, "name": null, "level": "7"},
        {"other": 1},
        {"level": 2.5, "level": 3.5, "name": 12, "title": false, "exp": -9, "rate": 4, "active": 0}
    ])";
    const platform::json::Document doc(text);
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc.root().tree(), nullptr);
    const auto inPlace = Bean::makeBeanList<Plain>(doc.root());
    const auto fromTree = Bean::makeBeanList<Plain>(Json::parse(text));
    auto shown = [](const std::vector<std::shared_ptr<Plain>>& list) {
        std::vector<std::string> out;
        for (const auto& p : list)
            out.push_back(std::to_string(p->level) + "|" + p->name.value_or("(none)") + "|" + p->title + "|" +
                          std::to_string(p->exp) + "|" + std::to_string(p->rate) + "|" +
                          (p->active ? "1" : "0"));
        return out;
    };
    // Both results are held against written-out values and not against each other, so a mistake
    // common to both paths is caught too.
    const std::vector<std::string> expected = {
        "12|Ann|Lord|3000000000|1.500000|1",
        "7|(none)||42|0.250000|1",
        "-1|init|t|-1|-1.000000|0",
        "4|12|False|-9|4.000000|0",
    };
    EXPECT_EQ(shown(inPlace), expected);
    EXPECT_EQ(shown(fromTree), expected);
    platform::LogCapture log;
    // The root is an array and the second lookup finds no value. Either way makeBean returns a
    // Plain with its initial level of -1.
    EXPECT_EQ(Bean::makeBean<Plain>(doc.root())->level, -1);
    EXPECT_TRUE(log.contains("[Bean] not a JSON object\tgame::beantest::Plain"));
    EXPECT_EQ(Bean::makeBean<Plain>(doc.root().find("no such key"))->level, -1);
}

// Each plain kind from every kind of value, read in place and from the tree: the value stored, or the
// failure that stops the list.
TEST(BeanViewTest, EachKindTakesEveryValueAsTheConversionsDo) {
    struct Case {
        const char* key;
        const char* value;
        // An empty text here is not a failure by itself: a name of "" and a null title are also
        // shown as empty. The failure column tells the cases apart.
        const char* stored;   // the field as shown below; empty: the list fails
        const char* failure;  // the failure's message
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 2147483648 is one past the
    // Int range and 9223372036854775808 one past Long. 18446744073709551615 as a float rounds up
    // to 18446744073709551616, while 1e39 is beyond the largest float and fails. For Bool a number
    // other than 0 is true, even 0.5. Messages print the value in compact form, so {"a": 1}
    // appears without its space and 1e39 as 1e+39.
    const Case cases[] = {
        {"level", "7", "7", ""},
        {"level", "-2147483648", "-2147483648", ""},
        {"level", "2147483648", "", "\"level\": cannot read 2147483648 as Int"},
        {"level", "18446744073709551615", "", "\"level\": cannot read 18446744073709551615 as Int"},
        {"level", "\"12\"", "12", ""},
        {"level", "2.5", "2", ""},
        {"level", "3.5", "4", ""},
        {"level", "true", "1", ""},
        {"level", "null", "", "\"level\": cannot read null as Int"},
        {"level", "{\"a\": 1}", "", "\"level\": cannot read {\"a\":1} as Int"},
        {"exp", "9223372036854775807", "9223372036854775807", ""},
        {"exp", "9223372036854775808", "", "\"exp\": cannot read 9223372036854775808 as Long"},
        {"exp", "-5", "-5", ""},
        {"exp", "1e3", "1000", ""},
        {"exp", "\"42\"", "42", ""},
        {"exp", "false", "0", ""},
        {"rate", "1.5", "1.500000", ""},
        {"rate", "3", "3.000000", ""},
        {"rate", "-7", "-7.000000", ""},
        {"rate", "18446744073709551615", "18446744073709551616.000000", ""},
        {"rate", "1e39", "", "\"rate\": cannot read 1e+39 as Float"},
        {"rate", "\"0.25\"", "0.250000", ""},
        {"rate", "true", "1.000000", ""},
        {"rate", "null", "", "\"rate\": cannot read null as Float"},
        {"active", "true", "1", ""},
        {"active", "false", "0", ""},
        {"active", "0", "0", ""},
        {"active", "2", "1", ""},
        {"active", "0.5", "1", ""},
        {"active", "\"FALSE\"", "0", ""},
        {"active", "\" true \"", "1", ""},
        {"active", "\"yes\"", "", "\"active\": cannot read \"yes\" as Bool"},
        {"active", "null", "", "\"active\": cannot read null as Bool"},
        {"name", "\"Ann\"", "Ann", ""},
        {"name", "\"\"", "", ""},
        {"name", "\"a name longer than a small text holds\"", "a name longer than a small text holds", ""},
        {"name", "null", "(none)", ""},
        {"name", "12", "12", ""},
        {"name", "-3", "-3", ""},
        {"name", "true", "True", ""},
        {"name", "1.5", "1.5", ""},
        {"name", "[1]", "", "\"name\": cannot read [1] as String"},
        {"title", "\"Lord\"", "Lord", ""},
        {"title", "\"a title longer than a small text holds\"", "a title longer than a small text holds", ""},
        {"title", "null", "", ""},
        {"title", "false", "False", ""},
        {"title", "2.25", "2.25", ""},
        {"title", "{}", "", "\"title\": cannot read {} as String"},
    };
    // Picks the field that the case is about; a key not named in the tests above the last line
    // means title.
    auto shown = [](const Plain& p, const std::string& key) -> std::string {
        if (key == "level") return std::to_string(p.level);
        if (key == "exp") return std::to_string(p.exp);
        if (key == "rate") return std::to_string(p.rate);
        if (key == "active") return p.active ? "1" : "0";
        if (key == "name") return p.name.value_or("(none)");
        return p.title;
    };
    for (const auto& c : cases) {
        // The row before it holds every key, so the value's row reads over a learnt key order.
        const std::string text = std::string(R"([{"level": 1, "name": "n", "title": "t", "exp": 2, "rate": 0.5, "active": true}, {")") +
                                 c.key + "\": " + c.value + "}]";
        const platform::json::Document doc(text);
        const Json tree = Json::parse(text);
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(text + (inPlace ? " (in place)" : " (tree)"));
            ASSERT_EQ(doc.root().tree(), nullptr);
            const platform::json::Value array = inPlace ? doc.root() : platform::json::Value(tree);
            // If the list throws, stored is never assigned and remains empty, as the failing cases
            // expect.
            std::string stored, failure;
            try {
                const auto list = Bean::makeBeanList<Plain>(array);
                ASSERT_EQ(list.size(), 2u);
                // Row 0 is there to be read first; the value under test sits in row 1.
                stored = shown(*list[1], c.key);
            } catch (const platform::JsonError& e) {
                failure = e.what();
            }
            EXPECT_EQ(stored, c.stored);
            EXPECT_EQ(failure, c.failure);
        }
    }
}

// Members of a first base that is no Bean, and of the record itself, fill as any record's.
TEST(BeanViewTest, ARecordWhoseBeanIsNotItsFirstBaseFillsEveryMember) {
    // The second row has its tag as text and no label. The third lacks the required tag and must
    // be refused, although its label is fine.
    const std::string text = R"([{"tag": 3, "label": "a label longer than a small text", "weight": 2.5, "note": "n"},
                                 {"note": null, "weight": 1, "tag": "4"}, {"label": "x"}])";
    const platform::json::Document doc(text);
    ASSERT_EQ(doc.root().tree(), nullptr);
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "tree");
        const Json tree = Json::parse(text);
        platform::LogCapture log;
        std::vector<std::string> rows;
        for (const auto& r : Bean::makeBeanList<Shifted>(inPlace ? doc.root() : platform::json::Value(tree)))
            rows.push_back(std::to_string(r->tag) + "|" + r->label + "|" + std::to_string(r->weight) + "|" +
                           r->note.value_or("(none)"));
        // In the second row the first "none" is the initial value of label, which had no key, and
        // "(none)" stands for the note that was null.
        EXPECT_EQ(rows, (std::vector<std::string>{"3|a label longer than a small text|2.500000|n",
                                                  "4|none|1.000000|(none)"}));
        EXPECT_TRUE(log.contains("game::beantest::Shifted\t1\tfirst: element\t2\twithout\ttag"));
    }
}

// The rows of a list are carved from one piece of memory, given back with the last row or weak
// reference to one; a list that fails or keeps no row gives it back at once.
TEST(BeanMakeTest, TheRowsOfAListShareOnePieceGoneWithTheLastOfThem) {
    // Counted from the present number, so pieces still held elsewhere do not disturb the test.
    const size_t before = RowBlock::alive();
    std::shared_ptr<Sturdy> kept;
    std::weak_ptr<Sturdy> watched;
    {
        // Takes up the refusal line for the row without type.
        platform::LogCapture log;
        const platform::json::Document doc(
            R"([{"type": "a", "health": 1}, {"health": 2}, {"type": "c", "health": 3, "note": "a note longer than a small text"}])");
        auto list = Bean::makeBeanList<Sturdy>(doc.root());
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(RowBlock::alive(), before + 1);
        // The first row gets a weak reference and the second a strong one, so after the block the
        // first is destroyed and the second lives, both in the same piece.
        watched = list[0];
        kept = list[1];
    }
    EXPECT_TRUE(watched.expired());
    // List and document are both gone by now, so the row must own its texts and not point into the
    // JSON.
    EXPECT_EQ(kept->type, "c");
    EXPECT_EQ(kept->note, "a note longer than a small text");
    EXPECT_EQ(RowBlock::alive(), before + 1);
    kept.reset();
    EXPECT_EQ(RowBlock::alive(), before + 1);  // the weak reference's counts are in the piece
    // The order of the two resets matters: with the row destroyed first, this weak reference is
    // the last thing that holds the piece.
    watched.reset();
    EXPECT_EQ(RowBlock::alive(), before);

    platform::LogCapture log;
    // The second row fails after the first was already built, so the built row has to be destroyed
    // and the piece released on the way out.
    EXPECT_THROW(Bean::makeBeanList<Sturdy>(
                     platform::json::Document(R"([{"type": "a", "health": 1}, {"type": "b", "health": "x"}])").root()),
                 platform::JsonError);
    EXPECT_THROW(Bean::makeBeanList<Sturdy>(platform::json::Document(R"([{"type": "a", "health": 1}, 5])").root()),
                 platform::JsonError);
    EXPECT_TRUE(Bean::makeBeanList<Sturdy>(platform::json::Document(R"([{"health": 1}, {}])").root()).empty());
    EXPECT_TRUE(Bean::makeBeanList<Sturdy>(platform::json::Document("[]").root()).empty());
    // One check after all four lists: two that throw, one whose rows are both refused and one that
    // is empty. A piece left behind by any of them would show here.
    EXPECT_EQ(RowBlock::alive(), before);
}

// A long list's rows (here some 10,000, about a megabyte) lie in pages made for them: they read, outlive
// the list and go as a short list's do, whichever row is kept last.
TEST(BeanMakeTest, ALongListsRowsReadAndGoAsAShortListsDo) {
    std::string text = "[";
    for (int i = 0; i < 10'000; ++i) {
        if (i) text += ",";
        // Row 1, for example, becomes {"type": "t1", "health": 1, "note": "..."}. Even rows get no
        // note, so texts that need their own memory alternate with rows that have none.
        text += R"({"type": "t)" + std::to_string(i) + R"(", "health": )" + std::to_string(i) +
                (i % 2 ? R"(, "note": "an odd row's note, longer than a small text")" : "") + "}";
    }
    text += "]";
    // The first and the last row are kept in turn, since the memory has to stay whole no matter
    // where in it the surviving row lies.
    for (const size_t keep : {size_t{0}, size_t{9'999}}) {
        SCOPED_TRACE(keep);
        const size_t before = RowBlock::alive();
        std::shared_ptr<Sturdy> kept;
        {
            const platform::json::Document doc(text);
            auto list = Bean::makeBeanList<Sturdy>(doc.root());
            ASSERT_EQ(list.size(), 10'000u);
            EXPECT_EQ(list[0]->type, "t0");
            EXPECT_EQ(list[0]->note, "");
            EXPECT_EQ(list[9'999]->type, "t9999");
            EXPECT_EQ(list[9'999]->health, 9'999);
            EXPECT_EQ(list[9'999]->note, "an odd row's note, longer than a small text");
            EXPECT_EQ(list[5'000]->defense, -1);
            kept = list[keep];
        }
        EXPECT_EQ(RowBlock::alive(), before + 1);
        // health equals the index of the row, so this shows that the kept row is the right one and
        // still readable.
        EXPECT_EQ(kept->health, static_cast<int32_t>(keep));
        // Writes to the row as well as reading it, so its memory has to be usable in full after
        // the list has ended.
        kept->note = "written after the list is gone";
        kept.reset();
        EXPECT_EQ(RowBlock::alive(), before);
    }
}

TEST(BeanViewTest, OverridesRequiredFieldsAndFailuresInPlace) {
    // An override reads its row as a tree; nested lists and refused rows as from the tree.
    {
        platform::LogCapture log;
        const uint64_t before = Bean::refusedRows();
        const platform::json::Document doc(
            R"([{"type": "p", "health": 1, "parts": [{"type": "x"}, {"type": "y", "health": 2}]}, {"type": "q"}])");
        const auto list = Bean::makeBeanList<Needy>(doc.root());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->type, "p");
        ASSERT_EQ(list[0]->parts.size(), 1u);
        EXPECT_EQ(list[0]->parts[0]->type, "y");
        // One refusal is the nested row x without health, the other the outer row q. The counter
        // covers nested lists too.
        EXPECT_EQ(Bean::refusedRows(), before + 2);
        // This is the line of the outer list, where q is element 1; the nested row was element 0
        // of its own list.
        EXPECT_TRUE(
            log.contains("[Bean] rows refused for a missing required field\tgame::beantest::Needy\t1\tfirst: "
                         "element\t1\twithout\thealth"));
        // A null counts as missing here too, the same as when a list refuses its rows.
        EXPECT_EQ(Bean::missingRequired(typeid(Needy),
                                        platform::json::Document(R"({"type": "a", "health": null})").root()),
                  "health");
    }
    {
        const platform::json::Document doc(R"({"id": 4, "ratio": 0.5})");
        const auto r = Bean::makeBean<WithOverride>(doc.root());
        EXPECT_EQ(r->id, 4);
        EXPECT_EQ(r->ratio, 0.5);
        EXPECT_EQ(r->calls, 1);
    }
    // A value that cannot be read stops the reading with the tree's message; fields before it stay.
    Bean::initBean<Ordered>({{"a", &Ordered::a}, {"b", &Ordered::b}, {"c", &Ordered::c}});
    {
        // The class may already be registered by another test, in which case the call above
        // returns false and changes nothing. Both tests pass the same list, so they can run in
        // either order or alone.
        const platform::json::Document doc(R"([{"a": 1, "c": 3, "b": {"x": [1, 2.5]}}])");
        try {
            Bean::makeBeanList<Ordered>(doc.root());
            ADD_FAILURE() << "no failure";
        } catch (const platform::JsonError& e) {
            // The value is printed without the spaces of the input, so the message is the same
            // whether the row was read in place or from a tree.
            EXPECT_STREQ(e.what(), "\"b\": cannot read {\"x\":[1,2.5]} as Int");
        }
    }
    // A key registered for two members fills both.
    {
        // Repeats the registration of an earlier test so that this one also works when run by
        // itself.
        Bean::initBean<Repeated>({{"x", &Repeated::x}, {"x", &Repeated::x}});
        const auto list = Bean::makeBeanList<Repeated>(platform::json::Document(R"([{"x": 4}])").root());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->x, 4);
    }
    // Shapes that hold no records.
    for (const char* text : {"null", "{}", "5"}) {
        SCOPED_TRACE(text);
        platform::LogCapture log;
        EXPECT_TRUE(Bean::makeBeanList<WithOverride>(platform::json::Document(text).root()).empty());
        EXPECT_TRUE(log.contains("[Bean] not a JSON array\tgame::beantest::WithOverride"));
    }
    // The empty object is a valid Plain, as none of its fields is required; it is the 3 that makes
    // the list throw.
    EXPECT_THROW(Bean::makeBeanList<Plain>(platform::json::Document("[{}, 3]").root()), platform::JsonError);
}

}  // namespace game::beantest
