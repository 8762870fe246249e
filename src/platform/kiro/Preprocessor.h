// What the declaring macros are made of. They are macros because only the preprocessor can turn
// one name into x(), xIs() and "x".
#pragma once

// KIRO_EACH(m, c, a, b) is `m(c, a) m(c, b)`; KIRO_LIST puts commas between. Up to 160 items.
#define KIRO_EACH(macro, context, ...) __VA_OPT__(KIRO_RESCAN(KIRO_EACH_STEP(macro, context, __VA_ARGS__)))
#define KIRO_EACH_STEP(macro, context, item, ...) \
  macro(context, item) __VA_OPT__(KIRO_EACH_AGAIN KIRO_PARENS(macro, context, __VA_ARGS__))
#define KIRO_EACH_AGAIN() KIRO_EACH_STEP

#define KIRO_LIST(macro, context, ...) __VA_OPT__(KIRO_RESCAN(KIRO_LIST_STEP(macro, context, __VA_ARGS__)))
#define KIRO_LIST_STEP(macro, context, item, ...) \
  macro(context, item) __VA_OPT__(, KIRO_LIST_AGAIN KIRO_PARENS(macro, context, __VA_ARGS__))
#define KIRO_LIST_AGAIN() KIRO_LIST_STEP

// As the macro of a list whose items are parenthesised: KIRO_EACH(KIRO_APPLY, m, (a, b)) is `m(a, b)`.
#define KIRO_APPLY(macro, arguments) macro arguments

#define KIRO_JOIN(left, right) KIRO_JOIN_EXPANDED(left, right)
#define KIRO_JOIN_EXPANDED(left, right) left##right

#define KIRO_PARENS ()
#define KIRO_RESCAN(...) \
  KIRO_RESCAN_31(KIRO_RESCAN_31(KIRO_RESCAN_31(KIRO_RESCAN_31(KIRO_RESCAN_31(KIRO_RESCAN_6(__VA_ARGS__))))))
#define KIRO_RESCAN_31(...) \
  KIRO_RESCAN_6(KIRO_RESCAN_6(KIRO_RESCAN_6(KIRO_RESCAN_6(KIRO_RESCAN_6(__VA_ARGS__)))))
#define KIRO_RESCAN_6(...) \
  KIRO_RESCAN_1(KIRO_RESCAN_1(KIRO_RESCAN_1(KIRO_RESCAN_1(KIRO_RESCAN_1(__VA_ARGS__)))))
#define KIRO_RESCAN_1(...) __VA_ARGS__
