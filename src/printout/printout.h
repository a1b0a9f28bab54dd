#pragma once
// The bytes of the printouts, built for a printer definition without a screen or a Program, so
// that the program, velgen and the PDF renderer make the very same bytes.
//
// A printout goes out in two steps:
//   1. printer/delivery.h's StartPrintout gives a stream that opens with the run's reset codes
//      when this is the run's first printout (the only place that sends them);
//   2. an Append...Printout function below adds the printout's bytes to that stream, and
//      printer/delivery.h's DeliverPrintout hands the stream to its destination.
// A tool without a run (velgen) calls AppendPrinterReset itself when it wants the reset codes,
// then the same Append...Printout function, and takes the stream's Bytes().
//
// Paper is framed with PaperFrameChars(definition), a value: the screen's FrameChars, which
// every window rewrites, never reaches paper.

#include <span>
#include <string>

#include "dragons/dragon_record.h"
#include "npc/npc_record.h"
#include "npc/npc_sheet_rows.h"
#include "printout/printer_definition.h"
#include "printout/printer_stream.h"
#include "text/frame_chars.h"

namespace vel::printout {

// The frame characters on paper: the box-drawing set for a printer that prints code page 437
// (XASCII = ON), "+", "|" and "-" for any other.
text::FrameCharSet PaperFrameChars(const PrinterDefinition& definition);

// How the reset codes lead into a printout: the sheets and record sheets start on a new line
// after them; the item printout's rule follows them on the same line.
enum class ResetLine { kOwnLine, kSameLine };
// The ResetLine each printout expects.
inline constexpr ResetLine kItemResetLine = ResetLine::kSameLine;
inline constexpr ResetLine kSheetResetLine = ResetLine::kOwnLine;

// The definition's reset codes, followed by CR LF for kOwnLine; marks the stream as the one that
// starts the printer.
void AppendPrinterReset(PrinterStream& out, const PrinterDefinition& definition, ResetLine line);

// A magic item: a 76-character rule indented by two, the item's lines indented by four (their
// own leading blanks dropped), and an empty line.
void AppendItemPrintout(PrinterStream& out, const PrinterDefinition& definition,
                        std::span<const std::string> lines);

// The NPC sheet: 25 rows of 80 characters framed for paper, a list marker before each language.
// `ability_lines` are the texts the screen showed beside the scores; a tool without a screen
// passes BuildAbilityLines(record, MarkersFor(definition.ExtendedChars).ItemSeparator).
void AppendNpcPrintout(PrinterStream& out, const PrinterDefinition& definition,
                       const npc::NpcRecord& record, const npc::AbilityTexts& ability_lines);

// The dragon sheet: 25 rows of 80 characters framed for paper, then an empty line.
void AppendDragonPrintout(PrinterStream& out, const PrinterDefinition& definition,
                          const dragons::DragonRecord& record);

}  // namespace vel::printout
