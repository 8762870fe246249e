// The runtime's find-or-make collections, whose making calls out: the code called may ask for the same name,
// and one name still gives one entry, the one that the inner call made.
#include <functional>
#include <utility>

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/KeyedReactor.h"
#include "platform/kiro/Reflect.h"
#include "support/Watcher.h"

namespace FindOrMake {

using Kiro::Ptr;

// What the next constructor calls, once.
std::function<void()> onMaking;
void making() {
  // The hook is taken out before it runs. The inner making comes through here too, finds none, and
  // the nesting ends at the second level.
  if (auto hook = std::exchange(onMaking, nullptr)) hook();
}

// The hook runs inside the constructor, when the object has its id but its collection does not
// hold it yet.
struct Made : Kiro::PtrInterface {
  explicit Made(U32 id) : id_(id) { making(); }
  KIRO_READ_ONLY(U32, id);
};

// The base is bound to its notifier before the hook runs.
struct Follower : Kiro::Reactor<Made> {
  Follower(Kiro::PtrInterface& owner, const Ptr<Made>& made) : Reactor(owner, made) { making(); }
};

// The followed input takes its key from the id of the object that it is given.
struct Owner : Kiro::PtrInterface {
  KIRO_INSTANCES(U32, Made, instance, id, id);
  KIRO_SORTED_INSTANCES(U32, Made, sorted, id, id);
  KIRO_KEYED_INPUT(U32, Follower, followed, id);
};

struct Single : Kiro::Entity {
  explicit Single(Kiro::Name name) : Entity(std::move(name)) { making(); }
};
// The test makes the entity through its Type alone, so the constructor has to be declared here.
KIRO_TYPE(Single) { type.constructor<Kiro::Name>(); }

namespace {

// Asks for entry 5 while its own entry 5 is being made, and gives what each call gave.
template <Ptr<Made> (Owner::*is)(U32)>
std::pair<Ptr<Made>, Ptr<Made>> askedTwice(Owner& owner) {
  Ptr<Made> inner;
  onMaking = [&] { inner = (owner.*is)(5); };
  // The outer call finds no entry 5 and starts a Made. Its constructor runs the hook, whose call
  // makes and stores another. When the outer constructor returns, its own object is one too many
  // and must give way.
  Ptr<Made> outer = (owner.*is)(5);
  return {inner, outer};
}

TEST(FindOrMake, AnEntryAskedForWhileItIsMadeIsTheOneThatTheInnerCallMade) {
  const Ptr<Owner> owner = Kiro::make<Owner>();
  U32 heard = 0;
  Testing::Watcher<Owner> watcher(owner);
  watcher.on(&Owner::instanceAttr, [&heard](U32) { ++heard; }).on(&Owner::sortedAttr, [&heard](U32) {
    ++heard;
  });
  for (const auto& [inner, outer] :
       {askedTwice<&Owner::instanceIs>(*owner), askedTwice<&Owner::sortedIs>(*owner)}) {
    ASSERT_TRUE(inner);
    EXPECT_EQ(outer, inner);
  }
  EXPECT_EQ(owner->instance(5), owner->instanceEntries().get(5));
  // The outer call's spare object was not stored beside the inner one.
  EXPECT_EQ(owner->instances(), 1u);
  EXPECT_EQ(owner->sorteds(), 1u);
  EXPECT_EQ(heard, 2u) << "each collection tells of its one entry once";
}

TEST(FindOrMake, AChildAskedForWhileItIsMadeIsTheOneThatTheInnerCallMade) {
  const Ptr<Owner> owner = Kiro::make<Owner>();
  // Two objects with the same id compete for key 5, so the notifier bound at the end tells which
  // call came last.
  const Ptr<Made> followed = Kiro::make<Made>(5);
  const Ptr<Made> other = Kiro::make<Made>(5);
  Ptr<Follower> inner;
  onMaking = [&] {
    owner->followedIs(followed);
    inner = owner->followedEntries().get(5);
  };
  // The child made for other is dropped in favour of the one that the hook stored, and that one is
  // bound to other instead.
  owner->followedIs(other);
  ASSERT_TRUE(inner);
  EXPECT_EQ(owner->followedEntries().get(5), inner);
  EXPECT_EQ(owner->followeds(), 1u);
  EXPECT_EQ(owner->followed(5), other) << "the outer call binds the child that stays";
}

TEST(FindOrMake, ASingletonAskedForWhileItIsMadeIsTheOneThatTheInnerCallMade) {
  const Kiro::Type& type = Kiro::Type::named("FindOrMake::Single");
  Ptr<Kiro::Entity> inner;
  onMaking = [&] { inner = Kiro::Entity::singletonIs(type, "one"); };
  const Ptr<Kiro::Entity> outer = Kiro::Entity::singletonIs(type, "one");
  ASSERT_TRUE(inner);
  EXPECT_EQ(outer, inner);
  // The hook is used up by now, so this is a plain lookup by name.
  EXPECT_EQ(Kiro::Entity::singletonIs(type, "one"), inner);
}

}  // namespace
}  // namespace FindOrMake
