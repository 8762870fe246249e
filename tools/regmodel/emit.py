"""Turns the checked database into C++: constant tables, and classes whose members forward to the engine."""
from dataclasses import dataclass

HERE = "__PRETTY_FUNCTION__"
KEY = "U32 chipType, U8 variant"
ADDRESS_PARAMETERS = "U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry, U16 arrayIndex"
ADDRESS_ARGUMENTS = "address, acctype, dstblk, identifier, tableEntry, arrayIndex"
# A member with this takes in the engine's code, folded over its constants.
FOLDED = "[[gnu::flatten]]"
# A field's setter and getter, whose steps are always inline too where the build optimises, fold where they
# are called.
INLINED = "KIRO_INLINE"

# The static queries: result, name, the engine's function, and whether the twin is virtual.
QUERIES = [
    ("U16", "width", "width", True),
    ("U32", "arrayElements", "arrayElements", False),
    ("U16", "fieldCount", "fieldCount", True),
    ("U16", "instanceCount", "instanceCount", True),
    ("Raw4096", "allFieldsMask", "allFieldsMask", True),
]
MEMORY_QUERIES = [
    ("U32", "entries", "entries", True),
    ("U32", "index_min", "firstIndex", False),
    ("U32", "arrayIndex_min", "firstIndex", False),
]
REGISTER_QUERIES = [("U32", "maxIdentifier", "maxIdentifier", True), ("U32", "addrStride", "addrStride", False)]
SDK_QUERIES = [("S32", "sdkDefinedId", "sdkDefinedId", True)]


@dataclass
class Member:
    result: str
    signature: str
    expression: str
    prefix: str = ""
    virtual: bool = False
    inline: bool = False

    def declaration(self):
        head = f"{self.prefix} {self.result} {self.signature}{' override' * self.virtual}".strip()
        return f"  {head} {self.body()}" if self.inline else f"  {head};"

    def definition(self, owner):
        return f"{self.result} {owner}::{self.signature} {self.body()}"

    def body(self):
        return f"{{ {'return ' * (self.result != 'void')}{self.expression}; }}"


@dataclass
class Field:
    name: str
    id: int
    type: str
    places: list  # of (scope, (offset, bits))


def braces(items):
    return "{" + ", ".join(map(str, items)) + "}"


def scopes(values):
    """Turns values by (chip type, variants) into few pairs of a C++ Scope and a value."""
    chips = {}
    for (chip, variants), value in values.items():
        chips[value, variants] = chips.get((value, variants), 0) | 1 << chip
    merged = []
    for (value, variants), mask in sorted(chips.items(), key=lambda item: item[0][1].start):
        before = next((run for run in merged if run[:2] == [value, mask] and run[3] + 1 == variants[0]), None)
        if before:
            before[3] = variants[-1]
        else:
            merged.append([value, mask, variants[0], variants[-1]])
    return [(braces([hex(mask), first, last]), value) for value, mask, first, last in merged]


def smallest_type(bits, sizes):
    size = next(size for size in sizes if bits <= size)
    return f"U{size}" if size <= 64 else f"Raw{size}"


def fields_of(descriptor, model):
    places = {}
    for key, layout in descriptor.layouts.items():
        for name, offset, bits in layout.fields:
            places.setdefault(name, {})[key] = offset, bits
    sizes = [8 << power for power in range(10)]
    return [
        Field(name, model.field_ids[name], smallest_type(max(bits for _, bits in at.values()), sizes), scopes(at))
        for name, at in places.items()
    ]


def widest(descriptor):
    return max(layout.width for layout in descriptor.layouts.values())


def query_members(descriptor, model):
    own = MEMORY_QUERIES if descriptor.is_memory else REGISTER_QUERIES
    for result, name, engine, virtual in QUERIES + own + SDK_QUERIES * model.by_name:
        yield Member(result, f"{name}({KEY})", f"definition.{engine}({HERE}, chipType, variant)", "static")
        yield Member(result, f"{name}() const", f"{name}(chipType_, variant_)", virtual=virtual, inline=not virtual)
    alias = "tableWidth" if descriptor.is_memory else "regWidth"
    yield Member("U16", f"{alias}({KEY})", "width(chipType, variant)", "static", inline=True)
    yield Member("bool", "isTable() const", str(descriptor.is_memory).lower(), virtual=True)
    if descriptor.is_memory:
        engine = f"definition.tableVariantCount({HERE}, chipType, variant)"
        yield Member("U32", f"tableVariantCount({KEY}) const", engine, virtual=True)
        yield Member("U32", "tableVariantCount() const", "tableVariantCount(chipType_, variant_)", inline=True)
        yield Member("bool", "isPrimary() const", "true", inline=True)
    engine = f"definition.getSchanAddress({HERE}, chipType, variant, {ADDRESS_ARGUMENTS})"
    yield Member("bool", f"getSchanAddress({KEY}, {ADDRESS_PARAMETERS})", engine, f"{FOLDED} static")
    twin = f"getSchanAddress(chipType_, variant_, {ADDRESS_ARGUMENTS})"
    yield Member("bool", f"getSchanAddress({ADDRESS_PARAMETERS}) const", twin, FOLDED, virtual=True)


def entry_members(descriptor, model):
    def forward(result, name, parameters, const=""):
        arguments = ", ".join(parameter.split()[-1] for parameter in parameters.split(","))
        engine = f"definition.{name}({HERE}, *this, {arguments})"
        return Member(result, f"{name}({parameters}){const}", engine, virtual=True)

    yield forward("void", "setField64", "U32 fieldId, U64 value")
    if model.by_name:
        yield forward("U64", "stringField", "const Kiro::String& fieldName, U16 index", " const")
        yield forward("void", "stringFieldIs", "const Kiro::String& fieldName, const U64& value")
    yield forward("U16", "fieldWidth", "U32 fieldId", " const")
    yield forward("U16", "fieldOffset", "U32 fieldId", " const")
    image = smallest_type(32 * widest(descriptor), [32, 64, 256, 512, 1024, 2048, 4096])
    yield Member(image, "getAllFields() const", f"definition.getAllFields<{image}>({HERE}, *this)")


def field_members(field):
    name, table = field.name, f"Fields::{field.name}"
    parameter = field.type if field.type in ("U8", "U16", "U32") else f"const {field.type}&"
    yield Member("void", f"{name}Is({parameter} value)", f"{table}.write({HERE}, *this, value)", INLINED, inline=True)
    yield Member(field.type, f"{name}() const", f"{table}.read({HERE}, *this)", INLINED, inline=True)
    yield Member("U16", f"{name}Len() const", f"{table}.width({HERE}, *this)", inline=True)
    valid = f"is{name[0].upper()}{name[1:]}Valid() const"
    yield Member("bool", valid, f"{table}.enter({HERE}, *this), {name}Len() != 0")
    yield Member("U16", f"{name}Offset() const", f"{table}.offset({HERE}, *this)")


def member_groups(descriptor, model):
    groups = [query_members(descriptor, model), entry_members(descriptor, model)]
    return groups + [field_members(field) for field in fields_of(descriptor, model)]


def trace_handle(model):
    return f"{model.name[0].lower()}{model.name[1:]}TraceHandle"


def class_declaration(descriptor, family, model):
    name = descriptor.name
    yield f"class {name} : public AsicUtils::BcmAsicBase {{"
    yield " public:"
    if model.by_name:
        yield "  class WithStorage;"
    yield "  static const RegModel::Definition definition;"
    yield ""
    yield f"  {name}(ChipType chipType, U8* buf, U16 len, bool flag, U8 variant)"
    yield "      : BcmAsicBase(U8(chipType), buf, len, flag, variant, 0) {"
    yield "    handleBuf(chipType, buf, len, flag, variant);"
    yield "  }"
    yield "  void handleBuf(ChipType, U8*, U16, bool, U8) {}"
    for group in member_groups(descriptor, model):
        yield ""
        yield from (member.declaration() for member in group)
    yield ""
    yield " private:"
    place = braces([f'"{family.file}"', descriptor.line])
    yield f"  static constexpr RegModel::Origin origin_{{RegModel::{trace_handle(model)}, {place}}};"
    yield "  static const RegModel::FieldAccessors accessors_[];"
    yield "  struct Fields {"
    for field in fields_of(descriptor, model):
        places = braces(braces([scope, *place]) for scope, place in field.places)
        facts = braces(["origin_", f'"{field.name}"', field.id, places])
        yield f"    static constexpr RegModel::TypedField<{field.type}, {len(field.places)}> {field.name}{facts};"
    yield "  };"
    yield "};"
    yield ""
    if model.by_name:
        yield f"class {name}::WithStorage : public {name} {{"
        yield " public:"
        yield f"  explicit WithStorage(ChipType chipType) : {name}(chipType, storage_, sizeof storage_, false, 0) {{}}"
        yield "  WithStorage(const WithStorage&) = delete;"
        yield "  WithStorage& operator=(const WithStorage&) = delete;"
        yield ""
        yield " private:"
        yield f"  alignas(U32) U8 storage_[{4 * widest(descriptor)}] = {{}};"
        yield "};"
        yield ""


class Constants:
    """The arrays of one source file. Equal ones are written once."""

    def __init__(self):
        self.names = {}

    def array(self, element, stem, items):
        return self.names.setdefault((element, "{\n" + "".join(f"    {item},\n" for item in items) + "}"),
                                     f"{stem}{len(self.names)}")

    def lines(self):
        return [f"constexpr {element} {name}[] = {items};" for (element, items), name in self.names.items()]


def layout_initializer(scope, layout, words, constants):
    mask = 0
    for _, offset, bits in layout.fields:
        mask |= (1 << bits) - 1 << offset
    facts = {
        "scope": scope,
        "width": layout.width,
        "fieldCount": len(layout.fields),
        "mask": constants.array("U32", "mask", (hex(mask >> 32 * word & 0xFFFFFFFF) for word in range(words))),
        "instances": layout.instances,
        "entries": layout.entries,
        "arrays": layout.arrays,
        "base": hex(layout.base),
        "routes": layout.routes and constants.array("RegModel::Route", "routes", map(braces, layout.routes)),
        "ports": layout.ports and braces(layout.ports),
        "lanes": layout.lanes,
        "identifiers": layout.identifiers,
        "sdkIds": layout.sdk and braces("RegModel::Layout::noSdkId" if id is None else id for id in layout.sdk),
    }
    return braces(f".{key} = {value}" for key, value in facts.items() if value)


def class_definition(descriptor, model, constants):
    name, words = descriptor.name, widest(descriptor)
    initializers = [layout_initializer(*pair, words, constants) for pair in scopes(descriptor.layouts)]
    layouts = constants.array("RegModel::Layout", "layouts", initializers)
    yield f"constinit const RegModel::FieldAccessors {name}::accessors_[] = {{"
    for field in sorted(fields_of(descriptor, model), key=lambda field: field.id):
        yield f"    RegModel::AccessorsOf<&{name}::{field.name}Is, &{name}::{field.name}>::bind(Fields::{field.name}),"
    yield "};"
    addressing = f"RegModel::Addressing::{descriptor.addressing}"
    facts = braces([f'"{name}"', "origin_", words, addressing, layouts, "accessors_"])
    yield f"constexpr RegModel::Definition {name}::definition{facts};"
    yield ""
    for group in member_groups(descriptor, model):
        yield from (member.definition(name) for member in group if not member.inline)
    yield ""


def cpp_file(about, data_file, includes, lines, is_header=True):
    top = [f"// {about}", f"// Generated from {data_file}; change that instead."] + ["#pragma once"] * is_header
    includes = [f'#include "{include}"' for include in sorted(includes)]
    return "\n".join([*top, "", *includes, "", "namespace Hardware {", "", *lines, "}  // namespace Hardware", ""])


def header(name):
    return f"brontel/regmodel/{name}.h"


def family_files(family, model):
    lines = [line for each in family.descriptors for line in class_declaration(each, family, model)]
    includes = [header("Descriptor"), header(f"{model.name}Fields")]
    yield f"{family.name}.h", cpp_file(family.about, family.file, includes, lines)

    constants = Constants()
    members = [line for each in family.descriptors for line in class_definition(each, model, constants)]
    lines = ["namespace {", "", *constants.lines(), "", "}  // namespace", "", *members]
    includes = [header(family.name), header("Definition")]
    yield f"{family.name}.cpp", cpp_file(family.about, family.file, includes, lines, is_header=False)


def model_files(model):
    data_file = f"{model.name}.toml"
    lines = [
        f"struct {model.field_id_type} {{",
        "  enum : U32 {",
        *(f"    {name} = {id}," for name, id in model.field_ids.items()),
        "  };",
        "};",
        "",
        "namespace RegModel {",
        f'inline constinit Kiro::TraceHandle {trace_handle(model)}("{model.facility}");',
        "}  // namespace RegModel",
        "",
    ]
    about = f"The field ids and the trace facility of the classes of {model.name}."
    yield f"{model.name}Fields.h", cpp_file(about, data_file, ["platform/kiro/Trace.h"], lines)

    names = ",\n".join(f"    {each.name}" for family in model.families for each in family.descriptors)
    includes = map(header, [family.name for family in model.families] + model.also_includes)
    lines = [f"using {model.name}Classes = RegModel::ClassList<\n{names}>;", ""]
    yield f"{model.name}.h", cpp_file(model.about, data_file, includes, lines)


def files(models):
    """Pairs of a file's name and its text."""
    for model in models:
        yield from model_files(model)
        for family in model.families:
            yield from family_files(family, model)
