#pragma once
// A small table file for the tests of velgen table and of the table screen: a list with an NPC,
// a die table whose rows call another table, a one-row table and a result with characters that
// code page 437 has and has not.

namespace vel::testing_support {

inline constexpr const char* kInnTables = R"(# The Inn

## Guest

- a tinker
- a guard: [@npc fighter 3 human male]

## Name

| d6  | Name               |
|-----|--------------------|
| 1-3 | The [Beast]        |
| 4-6 | The Golden [Beast] |

## Beast

- Boar

## Cafe

- café £5 × ☺
)";

}  // namespace vel::testing_support
