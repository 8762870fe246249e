"""Reads and checks the register database.

A model is a file Model.toml, with its field ids and trace facility, and a folder Model/ with one file for
each family. A family has a sentence `about` it, and [[memory]] or [[register]] groups of these facts:

  name, names   the class, or several that answer alike
  chips         the chip types that have it
  variant       a number (0 if not given), or "any" where the variant is ignored
  width         of an entry, in 32-bit words
  fields        fields.x = { offset, bits }, x being one of the model's field ids
  base          the S-channel address of the first entry
  entries       of each array of a memory
  arrays        1 if not given
  routes        for each instance { block, acctype, offset }; the last two are 0 if not given
  ports         in place of routes, one or two port tables; `instances` then gives their count
  lanes         the consecutive copies in each instance; `identifiers` then limits the identifier
  sdk           the SDK's number under its versions 1 to 5, or "none"

A group may add a list `layout`, of what differs between chip types or variants, and a list `rows`, of what
differs between its classes. Each row is combined with each layout: a row's facts go over a layout's and
those over the group's, but fields add up and `chips` only narrow. Any other value may be given by chip
type or variant, as in base = { 2-3 = 0x100, 13 = 0x200 } or sdk.variant1 = [...].
"""
import re
import tomllib
from contextlib import contextmanager
from dataclasses import dataclass

CHIP_TYPES = range(32)
VARIANTS = range(256)
U8, U16, U32 = range(1 << 8), range(1 << 16), range(1 << 32)
WIDTHS = range(1, 129)
COUNTS = range(1, 1 << 16)
SDK_VERSIONS = 5

NAMING = {"name", "names"}
COMMON = {"chips", "variant", "width", "fields", "base", "arrays", "routes", "sdk"}
FACTS = {"memory": COMMON | {"entries"}, "register": COMMON | {"ports", "instances", "lanes", "identifiers"}}
SELECTOR = re.compile(r"variant(\d+)|(\d+)(?:-(\d+))?")


class Refusal(Exception):
    pass


@dataclass(frozen=True)
class Layout:
    width: int
    fields: tuple  # of (name, offset, bits)
    addressing: str
    base: int
    instances: int
    entries: int
    arrays: int
    routes: tuple  # of (block, acctype, offset)
    ports: tuple
    lanes: int
    identifiers: int
    sdk: tuple  # None for a version without a number


@dataclass
class Descriptor:
    name: str
    is_memory: bool
    line: int
    layouts: dict  # by (chip type, range of variants)

    @property
    def addressing(self):
        return next(iter(self.layouts.values())).addressing


@dataclass
class Family:
    name: str
    file: str
    about: str
    descriptors: list


@dataclass
class Model:
    name: str
    about: str
    facility: str
    by_name: bool
    also_includes: list
    field_id_type: str
    field_ids: dict
    families: list


@contextmanager
def within(place):
    """Puts the place before the text of a refusal."""
    try:
        yield
    except (Refusal, tomllib.TOMLDecodeError) as refusal:
        raise Refusal(f"{place}: {refusal}") from None


def require(condition, complaint):
    if not condition:
        raise Refusal(complaint)


def table(value, keys):
    require(isinstance(value, dict), f"{value!r} is not a table")
    for key in value:
        require(key in keys, f"unknown key {key}")
    return value


def take(facts, key, kind, default=None):
    """A fact of the given type, or a number in the given range."""
    value = facts.get(key, default)
    require(value is not None, f"{key} is missing")
    if isinstance(kind, range):
        require(type(value) is int and value in kind, f"{key} must be from {kind[0]} to {kind[-1]}, not {value!r}")
    else:
        require(isinstance(value, kind), f"{key} must be a {kind.__name__}, not {value!r}")
    return value


def selects(selector, chip, variant):
    variant_wanted, first, last = SELECTOR.fullmatch(selector).groups()
    return variant == int(variant_wanted) if variant_wanted else int(first) <= chip <= int(last or first)


def select(key, value, chip, variant):
    """The value, with every choice by chip type or variant in it made."""
    if isinstance(value, list):
        return [select(key, item, chip, variant) for item in value]
    if not isinstance(value, dict):
        return value
    if not value or not all(SELECTOR.fullmatch(selector) for selector in value):
        return {name: select(name, item, chip, variant) for name, item in value.items()}
    chosen = [item for selector, item in value.items() if selects(selector, chip, variant)]
    require(len(chosen) == 1, f"{key} has {len(chosen)} values")
    return select(key, chosen[0], chip, variant)


def read_field(name, place, width, model):
    require(name in model.field_ids, f"unknown field {name}")
    with within(f"field {name}"):
        table(place, {"offset", "bits"})
        offset, bits = take(place, "offset", U16), take(place, "bits", COUNTS)
        require(offset + bits <= 32 * width, f"bit {offset + bits - 1} is outside an entry of {32 * width} bits")
    return name, offset, bits


def read_route(route):
    table(route, {"block", "acctype", "offset"})
    return take(route, "block", U8), take(route, "acctype", U8, 0), take(route, "offset", U32, 0)


def read_sdk(facts, model):
    if not model.by_name:
        require("sdk" not in facts, f"the classes of {model.name} have no sdk numbers")
        return ()
    numbers = take(facts, "sdk", list)
    require(len(numbers) == SDK_VERSIONS, f"sdk needs {SDK_VERSIONS} numbers")
    return tuple(None if number == "none" else take({"sdk": number}, "sdk", range(1 << 31)) for number in numbers)


def read_layout(facts, is_memory, model):
    addressing = "core" if is_memory else "port" if "ports" in facts else "lane" if "lanes" in facts else "unit"
    unused = {"port": {"routes", "arrays", "lanes", "identifiers"}, "lane": {"instances", "arrays"}}
    for key in unused.get(addressing, {"instances", "identifiers"}):
        require(key not in facts, f"{key} means nothing where the identifier is a {addressing}")
    routes = ports = ()
    if addressing == "port":
        ports = tuple(take(facts, "ports", list))
        require(len(ports) in (1, 2), "ports needs one or two tables")
    else:
        routes = tuple(read_route(route) for route in take(facts, "routes", list))
        require(routes, "routes is empty")
    width = take(facts, "width", WIDTHS)
    require(facts["fields"], "fields is missing")
    return Layout(
        width=width,
        fields=tuple(read_field(name, place, width, model) for name, place in facts["fields"].items()),
        addressing=addressing,
        base=take(facts, "base", U32),
        instances=take(facts, "instances", COUNTS) if ports else len(routes),
        entries=take(facts, "entries", range(1, 1 << 32)) if is_memory else 1,
        arrays=take(facts, "arrays", COUNTS, 1),
        routes=routes,
        ports=ports,
        lanes=take(facts, "lanes", COUNTS) if addressing == "lane" else 0,
        identifiers=take(facts, "identifiers", COUNTS) if addressing == "lane" else 0,
        sdk=read_sdk(facts, model),
    )


def combine(*levels):
    """The facts of a group, a layout and a row as one."""
    facts = {key: value for level in levels for key, value in level.items()}
    facts["fields"] = {name: place for level in levels for name, place in take(level, "fields", dict, {}).items()}
    lists = [take(level, "chips", list) for level in levels if "chips" in level]
    require(lists, "chips is missing")
    chips = [take({"chips": chip}, "chips", CHIP_TYPES) for chip in lists[0]]
    facts["chips"] = [chip for chip in chips if all(chip in others for others in lists)]
    return facts


def read_layouts(kind, group, row, model):
    shared = {key: value for key, value in group.items() if key in FACTS[kind]}
    layouts = {}
    for layout in take(group, "layout", list, [{}]):
        facts = combine(shared, table(layout, FACTS[kind]), row)
        for chip in facts["chips"]:
            with within(f"chip type {chip}"):
                variant = select("variant", facts.get("variant", 0), chip, None)
                if variant == "any":
                    variants = VARIANTS
                else:
                    variants = range(take({"variant": variant}, "variant", VARIANTS), variant + 1)
                taken = (others for other_chip, others in layouts if other_chip == chip)
                require(not any(set(others) & set(variants) for others in taken), f"two layouts for variant {variant}")
                layouts[chip, variants] = read_layout(select("", facts, chip, variant), kind == "memory", model)
    require(layouts, "no chip type has it")
    require(len({layout.addressing for layout in layouts.values()}) == 1, "its layouts are addressed in different ways")
    return layouts


def names_in(entry):
    return entry.get("names", [entry["name"]] if "name" in entry else [])


def read_group(kind, group, text, model):
    for row in group.get("rows", [{key: group[key] for key in NAMING & group.keys()}]):
        names = names_in(row)
        require(names, f"a {kind} has no name")
        with within(names[0]):
            table(group, FACTS[kind] | {"layout", "rows"} | (set() if "rows" in group else NAMING))
            layouts = read_layouts(kind, group, table(row, FACTS[kind] | NAMING), model)
        for name in names:
            line = text.count("\n", 0, text.find(f'"{name}"')) + 1
            yield Descriptor(name, kind == "memory", line, layouts)


def read_family(path, model, class_names):
    file = f"{model.name}/{path.name}"
    with within(file):
        text = path.read_text()
        data = table(tomllib.loads(text), {"about", *FACTS})
        family = Family(path.stem, file, take(data, "about", str), [])
        for kind in FACTS:
            for group in take(data, kind, list, []):
                family.descriptors += read_group(kind, group, text, model)
        for descriptor in family.descriptors:
            require(descriptor.name not in class_names, f"{descriptor.name}: two classes have this name")
            class_names.add(descriptor.name)
    return family


def read_model(path, class_names):
    with within(path.name):
        keys = {"about", "facility", "byName", "alsoIncludes", "fieldIdType", "fieldIds"}
        data = table(tomllib.loads(path.read_text()), keys)
        model = Model(
            name=path.stem,
            about=take(data, "about", str),
            facility=take(data, "facility", str),
            by_name=take(data, "byName", bool),
            also_includes=take(data, "alsoIncludes", list, []),
            field_id_type=take(data, "fieldIdType", str),
            field_ids=take(data, "fieldIds", dict),
            families=[],
        )
        owners = {}
        for name in model.field_ids:
            owner = owners.setdefault(take(model.field_ids, name, U16), name)
            require(owner == name, f"{name}: {owner} has the same id")
    for family in sorted(path.with_suffix("").glob("*.toml")):
        model.families.append(read_family(family, model, class_names))
    return model


def load(folder):
    class_names = set()
    return [read_model(path, class_names) for path in sorted(folder.glob("*.toml"))]
