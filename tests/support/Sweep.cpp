#include "support/Sweep.h"

#include <gtest/gtest.h>

#include "platform/kiro/Log.h"
#include "platform/kiro/Sink.h"
#include "platform/kiro/Trace.h"
#include "platform/skimlog/Skimlog.h"
#include "support/Allocations.h"

namespace Testing {

Scene::~Scene() {
  // What the operation holds ends before the state that it was made from.
  operation = nullptr;
  letGo_.clear();
  // Last made, first ended, so that what is made from other state ends before it.
  while (!owned_.empty()) owned_.pop_back();
}

void Scene::letGo() {
  // Moved out first: what ends may itself call out, which must find nothing more to let go of.
  std::deque<std::function<void()>> actions = std::move(letGo_);
  letGo_.clear();
  for (const auto& action : actions) action();
}

void Scene::replace() {
  // Moved out first, as letting go is: what ends may call out again.
  const std::vector<std::function<void()>> actions = std::move(replacements_);
  replacements_.clear();
  for (const auto& action : actions) action();
}

std::vector<std::string> Scene::notEnded() const {
  std::vector<std::string> found;
  for (size_t each = 0; each < ended_.size(); ++each)
    if (!ended_[each].ended) found.push_back("the object held " + std::to_string(each + 1) + "th");
  return found;
}

namespace {

// One place where a run calls out.
struct Point {
  enum Kind { trace, log, skimlog, testDouble } kind;
  std::string facility;  // of a trace; the id of a log message
  U32 level = 0;
  std::string place;  // of a trace
  std::string text;

  bool same(const Point& other) const {
    return kind == other.kind && facility == other.facility && level == other.level && place == other.place;
  }
  std::string said() const {
    switch (kind) {
      case trace:
        return "the trace of " + facility + " at level " + std::to_string(level) + " from " + place + ": \"" +
               text + "\"";
      case log: return "the syslog message " + facility + ": \"" + text + "\"";
      case skimlog: return "the ring-buffer trace \"" + text + "\"";
      case testDouble: break;
    }
    return "a call out of a test double";
  }
};

struct Run {
  std::string result;
  std::vector<Point> seen;
  bool dropped = false;
  bool replaces = false;  // whether the scene gave replacements
  std::vector<std::string> notEnded;
};

// Takes what a run writes outside its operation, as its state is made and ends, which is no point of it.
class Unheard : private Kiro::Sink<Kiro::TraceLine>,
                private Kiro::Sink<Kiro::LogMessage>,
                private Kiro::Sink<Skimlog::Message> {
  void write(const Kiro::TraceLine&) override {}
  void write(const Kiro::LogMessage&) override {}
  void write(const Skimlog::Message&) override {}
};

}  // namespace

// Takes every call out of one run, and lets go at one of them.
class Sweeper : private Kiro::Sink<Kiro::TraceLine>,
                private Kiro::Sink<Kiro::LogMessage>,
                private Kiro::Sink<Skimlog::Message> {
 public:
  // Lets go at the `ordinal`th point the same as `at`, or at none, replacing first if asked to.
  Sweeper(Scene& scene, const Point* at, size_t ordinal, bool replacing)
      : scene_(scene), at_(at), ordinal_(ordinal), replacing_(replacing) {
    current = this;
  }
  ~Sweeper() override { current = nullptr; }

  static inline Sweeper* current = nullptr;

  // Runs the line once on fresh state, letting go at the `ordinal`th point the same as `at`, if any.
  static Run run(const Line& line, const Point* at, size_t ordinal, bool replacing = false) {
    Run done;
    const Unheard unheard;
    Scene scene;
    line.make(scene);
    done.replaces = !scene.replacements_.empty();
    {
      FreedBlocks freed(scene.ended_);
      const Sweeper sweeper(scene, at, ordinal, replacing);
      done.result = scene.operation();
      done.seen = sweeper.seen();
      done.dropped = sweeper.dropped();
    }
#ifdef __SANITIZE_ADDRESS__
    if (at) done.notEnded = scene.notEnded();
#endif
    return done;
  }

  void take(Point point) {
    if (at_ && !dropped_ && at_->same(point) && ordinal(point) == ordinal_) {
      dropped_ = true;
      if (replacing_) scene_.replace();
      scene_.letGo();
    }
    seen_.push_back(std::move(point));
  }

  const std::vector<Point>& seen() const { return seen_; }
  bool dropped() const { return dropped_; }

 private:
  size_t ordinal(const Point& point) const {
    size_t same = 0;
    for (const Point& each : seen_) same += each.same(point);
    return same;
  }

  void write(const Kiro::TraceLine& line) override {
    take({Point::trace, line.facility.c_str(), line.level,
          std::string(line.place.file) + ":" + std::to_string(line.place.line), line.text.c_str()});
  }
  void write(const Kiro::LogMessage& message) override {
    take({Point::log, message.id.c_str(), 0, {}, message.text.c_str()});
  }
  void write(const Skimlog::Message& message) override {
    take({Point::skimlog, {}, 0, {}, message.text.c_str()});
  }

  Scene& scene_;
  const Point* at_;
  const size_t ordinal_;
  const bool replacing_;
  bool dropped_ = false;
  std::vector<Point> seen_;
};

void callOut() {
  if (Sweeper::current) Sweeper::current->take({Point::testDouble, {}, 0, {}, {}});
}

namespace {

// The trace levels of one road through the sweep, set for as long as it lasts.
class Levels {
 public:
  explicit Levels(Kiro::TraceLevels everywhere) { Kiro::traceLevelsIs("*", everywhere); }
  Levels(const std::string& facility, U32 level) : facility_(facility) {
    Kiro::traceLevelsIs("*", 0);
    Kiro::traceLevelsIs(facility_.c_str(), Kiro::TraceLevels(1) << level);
  }
  Levels(const Levels&) = delete;
  Levels& operator=(const Levels&) = delete;
  ~Levels() {
    if (!facility_.empty()) Kiro::traceLevelsDel(facility_.c_str());
    Kiro::traceLevelsDel("*");
  }

 private:
  std::string facility_;
};

// The ordinal of the point at `index` among those before it that are the same.
size_t ordinalOf(const std::vector<Point>& points, size_t index) {
  size_t same = 0;
  for (size_t each = 0; each < index; ++each) same += points[each].same(points[index]);
  return same;
}

// Runs the line again, letting go at the point, and checks what it gave against the reference; then, if the
// scene gives replacements, the same replacing first. What that run gives may differ, since an operation that
// holds what it uses goes on with what was replaced: the run shows a use of what ended.
void check(const Line& line, const Run& reference, const Point& point, size_t ordinal,
           const std::string& where) {
  for (const bool replacing : {false, true}) {
    if (replacing && !reference.replaces) break;
    const std::string road = replacing ? where + ", replacing first" : where;
    const Run dropped = Sweeper::run(line, &point, ordinal, replacing);
    if (!dropped.dropped) {
      ADD_FAILURE() << line.name << ", " << road << ": the run did not reach it";
      continue;
    }
    if (!replacing) {
      EXPECT_EQ(dropped.result, reference.result) << line.name << ", " << road;
    }
    for (const std::string& object : dropped.notEnded)
      ADD_FAILURE() << line.name << ", " << road << ": " << object
                    << " did not end, so the test did not let go of it";
  }
}

// Lets go at each of the points of a run on the levels that are set.
size_t letGoAtEach(const Line& line, const Run& reference, const std::vector<Point>& points,
                   const char* road) {
  for (size_t index = 0; index < points.size(); ++index)
    check(line, reference, points[index], ordinalOf(points, index),
          std::string(road) + ", letting go at point " + std::to_string(index + 1) + " of " +
              std::to_string(points.size()) + ", " + points[index].said());
  return points.size();
}

}  // namespace

size_t sweep(const Line& line) {
  size_t visited = 0;
  Run reference;
  {
    const Levels all(Kiro::allTraceLevels);
    reference = Sweeper::run(line, nullptr, 0);
    visited += letGoAtEach(line, reference, reference.seen, "every trace level on");
  }
  for (size_t index = 0; index < reference.seen.size(); ++index) {
    const Point& point = reference.seen[index];
    if (point.kind != Point::trace) continue;
    // With its level alone on, the line's ordinal among those that are the same is what it was.
    const Levels own(point.facility, point.level);
    check(line, reference, point, ordinalOf(reference.seen, index),
          "with only its level on, letting go at " + point.said());
    ++visited;
  }
  {
    const Levels off(0);
    const Run quiet = Sweeper::run(line, nullptr, 0);
    EXPECT_EQ(quiet.result, reference.result) << line.name << ", with traces off";
    visited += letGoAtEach(line, reference, quiet.seen, "with traces off");
  }
  if (visited == 0 && !line.noCallOut) {
    ADD_FAILURE() << line.name << ": the line visits no point, so it tests nothing; give it a scene in which "
                  << "the operation calls out, or say in noCallOut why it makes no call out";
  }
  if (visited != 0 && line.noCallOut) {
    ADD_FAILURE() << line.name << ": the line is marked as making no call out (" << line.noCallOut
                  << "), yet it visits " << visited << " points";
  }
  return visited;
}

}  // namespace Testing
