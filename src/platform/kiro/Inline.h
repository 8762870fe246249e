// Small steps that an optimised build always takes inline, so that each compiler folds them with their
// caller's constants: Clang would otherwise leave the inner steps of a chain out of line. A build without
// optimisation keeps them calls, since forced inline there, each accessor of a large register would carry the
// whole engine unfolded: a large register's file compiled to thirty times the code, for over a minute.
//
//   KIRO_INLINE U64 read(const U8* buffer) const;
//   eachPiece([&](auto piece, U32 start) KIRO_INLINE { ... });
#pragma once

#ifdef __OPTIMIZE__
#define KIRO_INLINE __attribute__((always_inline))
#else
#define KIRO_INLINE
#endif

// On a function of a hot path, one that agents take for every write, completion or counter they poll: each
// call in it is taken inline, down to the leaves, unless the callee is declared noinline. A step that must
// stay a call of its own (a hook, a refusal's text) says so where it is declared.
//
//   KIRO_FLATTEN void ShadowBatchConfig::newWriteCmd(...) { ... }
#define KIRO_FLATTEN [[gnu::flatten]]

// On a step that GCC's flatten takes inline by itself and Clang 14's leaves a call, where forcing it on GCC
// too would cost its callers more than the call.
#ifdef __clang__
#define KIRO_INLINE_ON_CLANG KIRO_INLINE
#else
#define KIRO_INLINE_ON_CLANG
#endif

// On the out-of-line definition of a function that its own file also calls directly, such as a hook that a
// class calls without dispatch: Clang 14 keeps such a function, which a vtable needs out of line too, a call
// unless forced. GCC takes it inline by itself, and would warn of the attribute on a function not declared
// inline.
#define KIRO_INLINE_DEFINITION KIRO_INLINE_ON_CLANG
