/*
 * Checks how classes and enums are described and used by name at run time. Each test class has a
 * static description, built by a ClassDef chain, and lookup, instance tests, creation and field
 * access go through it or through a Dynamic that wraps an object or the class itself. The enum
 * cases cover constructors by name and index, with and without argument counts. A defined name
 * stays taken, so defining it again throws.
 */
#include <gtest/gtest.h>

#include "runtime/Class.h"
#include "runtime/Enum.h"

namespace {

using runtime::Dynamic;

class Base : public runtime::Object {
    QV_OBJECT
    int id = 7;
    double get_alpha() const { return alpha_; }
    // Stores negative values as 0 but returns the argument as given: -2 stores 0 and returns -2.
    // The counter lets a test see that a write by name came through here.
    double set_alpha(double v) {
        ++alphaWrites;
        alpha_ = v < 0 ? 0 : v;
        return v;
    }
    int alphaWrites = 0;

private:
    double alpha_ = 1;
};

class Derived : public Base {
    QV_OBJECT
    std::string label = "d";
    std::shared_ptr<Base> buddy;
    static std::shared_ptr<Derived> make() {
        // Plain new is used because std::make_shared could not reach the protected constructor.
        auto d = std::shared_ptr<Derived>(new Derived());
        // Marks objects built by make; the constructor alone leaves the label at "d".
        d->label = "made";
        return d;
    }

protected:
    Derived() = default;
};

class Unrelated : public runtime::Object {
    QV_OBJECT
};

// Statics reached through the class value.
class Counter : public runtime::Object {
    QV_OBJECT
    static inline int total = 0;
    static inline int limitWrites = 0;
    static inline double limit = 1.5;
    static double set_limit(double v) {
        ++limitWrites;
        return limit = v;
    }
};

const runtime::Class& Base::staticClass() {
    // A function-local static is initialised on the first call only, so done() runs once. Running
    // it again would throw, since the name would be taken.
    static const runtime::Class& c = runtime::ClassDef<Base>("tests.cls.Base")
                                         .factory()
                                         .readOnlyField("id", &Base::id)
                                         .property("alpha", &Base::get_alpha, &Base::set_alpha)
                                         .done();
    return c;
}
const runtime::Class& Derived::staticClass() {
    // Naming the parent brings in its fields and also makes Base findable by name. The entry
    // "shout" has a getter alone, so writes to it are refused.
    static const runtime::Class& c = runtime::ClassDef<Derived>("tests.cls.sub.Derived")
                                         .parent<Base>()
                                         .factory()
                                         .field("label", &Derived::label)
                                         .field("buddy", &Derived::buddy)
                                         .getter("shout", [](Derived& d) { return d.label + "!"; })
                                         .done();
    return c;
}
const runtime::Class& Unrelated::staticClass() {
    // No factory is declared, so hasFactory() is false and create() throws.
    static const runtime::Class& c = runtime::ClassDef<Unrelated>("tests.cls.Unrelated").done();
    return c;
}

const runtime::Class& Counter::staticClass() {
    // The setter of "limit" takes a double, so a written value is converted first. The setter of
    // "total" takes a Dynamic and doubles it, which makes its use visible: writing 3 reads back as
    // 6.
    static const runtime::Class& c = runtime::ClassDef<Counter>("tests.cls.Counter")
                                         .staticProperty(
                                             "limit", [] { return Counter::limit; }, &Counter::set_limit)
                                         .staticProperty(
                                             "total", [] { return Counter::total; },
                                             [](const Dynamic& v) { Counter::total = v.asInt() * 2; })
                                         .done();
    return c;
}

}  // namespace

// Makes the class findable by name without a test having to call staticClass() first.
QV_REGISTER_CLASS(Derived)

namespace {

TEST(Class, RegisteredClassesAreFoundByFullName) {
    const runtime::Class* d = runtime::Class::find("tests.cls.sub.Derived");
    ASSERT_EQ(d, &Derived::staticClass());
    EXPECT_EQ(d->name(), "tests.cls.sub.Derived");
    EXPECT_EQ(d->parent(), &Base::staticClass());
    EXPECT_EQ(runtime::Class::find("tests.cls.Base"), &Base::staticClass());  // registered through its child
    EXPECT_EQ(runtime::Class::find("tests.cls.Missing"), nullptr);
    // The name alone decides: it belongs to Base, so defining another C++ type under it throws.
    EXPECT_THROW(runtime::ClassDef<Unrelated>("tests.cls.Base").done(), runtime::Error);
}

TEST(Class, InstanceTestFollowsInheritance) {
    auto d = Derived::make();
    Unrelated u;
    EXPECT_TRUE(Base::staticClass().isInstance(*d));
    EXPECT_TRUE(Derived::staticClass().isInstance(*d));
    // The test runs in one direction: a Derived is a Base, but a plain Base is not a Derived.
    EXPECT_FALSE(Derived::staticClass().isInstance(Base()));
    EXPECT_FALSE(Base::staticClass().isInstance(u));
    // The cast gives the null a type, so the pointer form is called; a null is an instance of
    // nothing.
    EXPECT_FALSE(Base::staticClass().isInstance(static_cast<runtime::Object*>(nullptr)));
    EXPECT_TRUE(Base::staticClass().isInstance(Dynamic(d)));
    EXPECT_TRUE(Derived::staticClass().isSubclassOf(Base::staticClass()));
    EXPECT_FALSE(Base::staticClass().isSubclassOf(Derived::staticClass()));
    EXPECT_EQ(d->getClass().name(), "tests.cls.sub.Derived");
    EXPECT_EQ(d->toString(), "tests.cls.sub.Derived");
}

TEST(Class, FactoryUsesMakeWhenTheClassHasOne) {
    auto made = Derived::staticClass().create();
    // The factory returns a general object pointer, so the cast is needed to reach the label that
    // shows make was used.
    auto d = std::dynamic_pointer_cast<Derived>(made);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->label, "made");
    EXPECT_FALSE(Unrelated::staticClass().hasFactory());
    EXPECT_THROW(Unrelated::staticClass().create(), runtime::Error);
}

TEST(Class, FieldTablesInheritAndUseAccessors) {
    auto d = Derived::make();
    // The parent's fields come first, then the class's own, each group in the order it was
    // defined.
    EXPECT_EQ(d->fieldNames(), (std::vector<std::string>{"id", "alpha", "label", "buddy", "shout"}));
    EXPECT_EQ(d->getField("id"), Dynamic(7));
    EXPECT_FALSE(d->setField("id", 3));  // read-only
    EXPECT_EQ(d->id, 7);

    // The write reports success although set_alpha turns -2 into 0.
    EXPECT_TRUE(d->setField("alpha", -2.0));
    EXPECT_EQ(d->alphaWrites, 1);  // written through the setter
    EXPECT_EQ(d->getField("alpha"), Dynamic(0.0));

    EXPECT_TRUE(d->setField("label", "x"));
    EXPECT_EQ(d->getField("shout"), Dynamic("x!"));
    EXPECT_FALSE(d->setField("shout", "y"));
    // A writable field given a value of the wrong type throws, whereas a read-only or unknown
    // field just returns false.
    EXPECT_THROW(d->setField("label", 5), runtime::Error);
    EXPECT_THROW(d->setField("alpha", "high"), runtime::Error);

    auto b = std::make_shared<Base>();
    EXPECT_TRUE(d->setField("buddy", b));
    EXPECT_EQ(d->buddy, b);
    EXPECT_EQ(d->getField("buddy"), Dynamic(b));
    EXPECT_THROW(d->setField("buddy", std::make_shared<Unrelated>()), runtime::Error);
    // Null is accepted for an object field and empties the pointer.
    EXPECT_TRUE(d->setField("buddy", Dynamic()));
    EXPECT_EQ(d->buddy, nullptr);

    EXPECT_FALSE(d->hasField("nothing"));
    // An absent field reads as null without an error, so only hasField tells it from a field that
    // holds null.
    EXPECT_TRUE(d->getField("nothing").isNull());
}

TEST(Class, ClassValueReadsAndWritesStaticFields) {
    const Dynamic cls = Dynamic::ofClass(Counter::staticClass());
    EXPECT_EQ(cls.field("limit"), Dynamic(1.5));
    EXPECT_TRUE(cls.setField("limit", 4));  // an int widens to the setter's double
    EXPECT_EQ(Counter::limitWrites, 1);
    EXPECT_EQ(Counter::limit, 4.0);
    EXPECT_TRUE(cls.setField("total", 3));  // a callable setter sees the value as given
    EXPECT_EQ(cls.field("total"), Dynamic(6));
    // The conversion to double fails before set_limit runs, so the write count stays at 1.
    EXPECT_THROW(cls.setField("limit", "high"), runtime::Error);
    EXPECT_EQ(Counter::limitWrites, 1);

    EXPECT_TRUE(cls.hasField("total"));
    EXPECT_EQ(cls.fieldNames(), (std::vector<std::string>{"limit", "total"}));
    EXPECT_FALSE(cls.setField("missing", 1));
    EXPECT_TRUE(cls.field("missing").isNull());
    // Statics belong to their class: a subclass's class value and an instance do not see them.
    EXPECT_FALSE(Dynamic::ofClass(Derived::staticClass()).hasField("limit"));
    EXPECT_FALSE(Dynamic(std::make_shared<Counter>()).hasField("limit"));
}

TEST(Enum, ArgumentCountsPerConstructor) {
    // The last list gives the argument count of each constructor by index: NONE takes 0, REG 1 and
    // PAIR 2.
    static const runtime::Enum& e =
        runtime::Enum::define("tests.cls.Filter", {"NONE", "REG", "PAIR"}, {0, 1, 2});
    EXPECT_EQ(e.argumentCount(1), 1);
    EXPECT_EQ(e.make("NONE").name(), "NONE");
    EXPECT_EQ(e.make("PAIR", {1, 2}).args.size(), 2u);
    EXPECT_THROW(e.make("REG"), runtime::Error);
    // Index 2 is PAIR, which needs two arguments and gets one.
    EXPECT_THROW(e.make(2, {1}), runtime::Error);
    EXPECT_THROW(e.make("NONE", {1}), runtime::Error);
    // The check above already proves that this call throws; the catch is here to compare the
    // message.
    try {
        e.make("REG");
    } catch (const runtime::Error& err) {
        EXPECT_STREQ(err.what(), "Enum constructor tests.cls.Filter.REG takes 1 arguments, not 0");
    }
    // Two names with one count are rejected, and the failed definition leaves nothing registered
    // under its name.
    EXPECT_THROW(runtime::Enum::define("tests.cls.Lopsided", {"A", "B"}, {0}), runtime::Error);
    EXPECT_EQ(runtime::Enum::find("tests.cls.Lopsided"), nullptr);
}

TEST(Enum, ConstructorsByNameAndIndex) {
    static const runtime::Enum& e = runtime::Enum::define("tests.cls.Mode", {"NONE", "REG", "CHARS"});
    EXPECT_EQ(runtime::Enum::find("tests.cls.Mode"), &e);
    EXPECT_EQ(runtime::Enum::find("tests.cls.Other"), nullptr);
    EXPECT_EQ(e.indexOf("CHARS"), 2);
    // Names are matched with their case, and a miss gives an empty result.
    EXPECT_FALSE(e.indexOf("chars"));
    auto v = e.make("CHARS", {"abc"});
    EXPECT_EQ(v.index, 2);
    EXPECT_EQ(v.name(), "CHARS");
    EXPECT_EQ(e.make(1).name(), "REG");
    // Three constructors make 0 to 2 the valid indexes.
    EXPECT_THROW(e.make(3), runtime::Error);
    EXPECT_THROW(e.make("NOPE"), runtime::Error);
    EXPECT_THROW(runtime::Enum::define("tests.cls.Mode", {}), runtime::Error);
    EXPECT_FALSE(e.argumentCount(2));  // defined without counts: any arguments go
}

}  // namespace
