/*
 * Drives the sample types by name, as code without their C++ declarations would. Each KIRO_TYPE
 * block registers constructors and members under a qualified name; the tests look the Type up,
 * construct an Any from it, and use get, set and call on that object. Wrong names, counts and
 * types must be refused and leave the object as it was. The later tests cover the numeric member
 * interface of a holder and singleton entities.
 */
#include "platform/kiro/Reflect.h"

#include "Samples.h"
#include "platform/kiro/Entity.h"
#include "support/Expect.h"

namespace Samples {

struct Settings : Kiro::Entity {
  using Entity::Entity;
};

// Enumerations, values and holders need nothing in the body: the tests below still reach their
// literals, attributes and constants.
KIRO_TYPE(Colour) {}
KIRO_TYPE(Span) {}
KIRO_TYPE(Limits) {}
KIRO_TYPE(Settings) { type.constructor<Kiro::Name>(); }
KIRO_TYPE(Frame) {
  type.constructor<Kiro::Ptr<Shape>>();
  KIRO_REFLECT(inner);
  // The method's name alone would be ambiguous, so overload picks one by its parameters. Both go
  // under one name, and a call chooses by the arguments given.
  type.operation("scale", Kiro::overload<U32>(&Self::scale));
  type.operation("scale", Kiro::overload<>(&Self::scale));
}
KIRO_TYPE(Shape) {
  type.constructor();
  KIRO_REFLECT(sides, paint, describe);
}

// A collection whose paintDel also takes a walk's position, which by name takes the key.
struct Palette : Kiro::PtrInterface {
  KIRO_COLLECTION(Level, Colour, paint);
  // Passes the key at the position on to the collection's own paintDel. This second overload is
  // what makes the name ambiguous for KIRO_REFLECT, which has to settle on the one that takes a
  // key.
  Colour paintDel(const decltype(paint_)::Iterator& at) { return paintDel((*at).key); }
};
KIRO_TYPE(Palette) {
  type.constructor();
  KIRO_REFLECT(paint);
}

namespace {

using Kiro::Any;
using Kiro::Type;

TEST(Reflection, ConstructsAnObjectAndReachesItsOwnAndItsBasesMembers) {
  const Any shape = Type::named("Samples::Shape").construct();
  const Any frame = Type::named("Samples::Frame").construct({shape});
  // The frame refers to the same shape that was passed in, not to a copy.
  EXPECT_EQ(Kiro::get(frame, "inner").as<Shape*>(), shape.as<Shape*>());

  Kiro::set(frame, "sides", {3});
  // With 3 sides, scaling by the default 2 adds 3 and gives 6. The next call scales that by 3,
  // adding 12 to give 18.
  EXPECT_EQ(Kiro::call(frame, "scale").as<U32>(), 6u);
  EXPECT_EQ(Kiro::call(frame, "scale", {3}).as<U32>(), 18u);

  // The plain 7 is converted to the collection's key type, Level.
  Kiro::set(frame, "paint", {7, green_});
  EXPECT_EQ(frame.as<Frame*>()->paint(Level(7)), green_);
  EXPECT_EQ(Kiro::get(frame, "paint", {Level(7)}).as<Colour>(), green_);
  EXPECT_EQ(Kiro::call(frame, "paintKeys").as<Kiro::Arguments>().at(0).as<Level>(), Level(7));
  Kiro::call(frame, "paintDelAll");
  EXPECT_EQ(Kiro::call(frame, "paints").as<U32>(), 0u);
}

TEST(Reflection, ReachesADelThatAlsoTakesAPositionByItsKeyInItsPlace) {
  const Any palette = Type::named("Samples::Palette").construct();
  Kiro::set(palette, "paint", {7, green_});
  EXPECT_EQ(Kiro::call(palette, "paintDel", {Level(7)}).as<Colour>(), green_);
  EXPECT_EQ(Kiro::call(palette, "paints").as<U32>(), 0u);
  std::vector<std::string> names;
  for (const Kiro::Operation& operation : Type::named("Samples::Palette").operations())
    names.emplace_back(operation.name.c_str());
  // One reflected collection gives seven operations, and paintDel is listed once in spite of its
  // overload.
  EXPECT_THAT(names, testing::ElementsAre("paint", "paintIs", "paintHas", "paintDel", "paintDelAll", "paints",
                                          "paintKeys"));
}

TEST(Reflection, AnAgentsSubclassAnswersAsItsBase) {
  struct Square : Shape {
    Kiro::String describe() const override { return "square"; }
  };
  const auto square = Kiro::make<Square>();
  // The local subclass is not registered, so it reports its base's type, while the virtual call
  // still reaches its own describe.
  EXPECT_EQ(square->fwkType()->name(), "Samples::Shape");
  EXPECT_EQ(Kiro::get(square, "describe").as<Kiro::String>(), "square");
}

TEST(Reflection, ReachesValuesAndEnumerations) {
  const Any span = Type::named("Samples::Span").construct({1, 5});
  // Changes the value held inside the Any, in place.
  Kiro::set(span, "last", {8});
  EXPECT_EQ(span.as<Span>(), (Span{1, 8}));

  const Type& colour = Type::named("Samples::Colour");
  // A literal goes by its name without the trailing underscore.
  EXPECT_EQ(colour.construct({"green"}).as<Colour>(), green_);
  // Literals keep the order of their declaration, and one that repeats an earlier value has an
  // entry of its own.
  EXPECT_EQ(colour.literals()[2].name, "crimson");
}

TEST(Reflection, RefusesWrongNamesCountsAndTypes) {
  const auto shape = Kiro::make<Shape>();
  const Kiro::Ptr<const Shape> readOnly = shape;
  const Type& frame = Type::named("Samples::Frame");
  // The mistakes range from a name without its namespace to a call without an object. For the U8
  // attribute, 256 and -1 are out of range, 1.5 is not whole and "3" is a text. An object reached
  // through a pointer to const may be neither changed nor passed where a changeable one is wanted.
  const std::function<void()> mistakes[] = {
      [] { Type::named("Shape"); },
      [&] { Kiro::get(shape, "corners"); },
      [&] { Kiro::get(frame.construct({nullptr}), "scale"); },
      [&] { Kiro::set(shape, "describe", {"x"}); },
      [&] { Kiro::set(shape, "sides", {}); },
      [&] { Kiro::set(shape, "sides", {"3"}); },
      [&] { Kiro::set(shape, "sides", {256}); },
      [&] { Kiro::set(shape, "sides", {-1}); },
      [&] { Kiro::set(shape, "sides", {1.5}); },
      [&] { Kiro::set(readOnly, "sides", {3}); },
      [&] { Kiro::get(Kiro::Ptr<Shape>(), "sides"); },
      [&] { frame.construct({readOnly}); },
      [&] { frame.construct({Kiro::make<Settings>("")}); },
      [&] { frame.call("scale"); },
  };
  // The difference of the pointers prints the index of the case that failed.
  for (const auto& mistake : mistakes)
    EXPECT_THROW(mistake(), Kiro::ReflectionException) << &mistake - mistakes;
  EXPECT_EQ(shape->sides(), 0);
}

TEST(Holder, AnswersTheGenericOperationInEachMembersOwnWidth) {
  const Type& type = Type::named("Samples::Limits");
  // The value needs more than 32 bits; cut to a U32 it would read as 2.
  EXPECT_EQ(type.call("wide").as<U64>(), 0x100000002u);
  EXPECT_EQ(type.member("wide")->index, 4u);
  EXPECT_EQ(type.member("sum")->valueType(), "U16");

  // The filler shows how many bytes each operation writes. The U8 17 changes the lowest byte to
  // 11, the U16 sum 2 + 0x100 changes two to 0102, and the last call changes one to 01.
  U32 result = 0xaaaaaaaa;
  // Arguments go by address, so these variables need exactly the parameter types of sum.
  U8 left = 2;
  U32 right = 0x100;
  void* const arguments[] = {&left, &right};
  const auto run = [&](const Kiro::Member* member, U32 operation) {
    return Limits::genericIfAttributeOp(&result, nullptr, member, operation, arguments);
  };
  EXPECT_EQ(run(type.member("narrow"), 0), 0);
  EXPECT_EQ(result, 0xaaaaaa11);
  EXPECT_EQ(run(type.member("sum"), 8), 0);
  EXPECT_EQ(result, 0xaaaa0102);
  EXPECT_EQ(run(nullptr, 10), 0);
  EXPECT_EQ(result, 0xaaaa0101);

  // A copy of a real member with an index that the holder does not have.
  Kiro::Member unlisted = *type.member("wide");
  unlisted.index = 5;
  // 0 means done, 1 that the operation does not suit the member or the lack of one, and 2 that the
  // member's index is unknown.
  EXPECT_EQ(run(type.member("narrow"), 8), 1);
  EXPECT_EQ(run(type.member("sum"), 0), 1);
  EXPECT_EQ(run(nullptr, 0), 1);
  EXPECT_EQ(run(&unlisted, 0), 2);
}

TEST(Entity, ASingletonIsMadeOnceUnderItsTypesName) {
  Settings& settings = Kiro::Entity::singleton<Settings>();
  EXPECT_TRUE(Kiro::Entity::singletonExists("Samples::Settings"));
  // Shape is a registered type, but no singleton of it has been made.
  EXPECT_FALSE(Kiro::Entity::singletonExists("Samples::Shape"));
  // The type's own name is the singleton's name, so asking for it explicitly finds the same
  // object.
  EXPECT_EQ(Kiro::Entity::singletonIs(*settings.fwkType(), "Samples::Settings"), &settings);
}

}  // namespace
}  // namespace Samples
