#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/** A strict reader of the state blob's XML text. It reads iteratively, in time and memory linear
    in the text, and accepts only well-formed XML of the narrow kind a state is: an optional XML
    declaration at the very start, then one root element with the state's tag (any case), with
    comments and blanks around it. Inside the root: elements, attributes in either quote, text,
    comments, the five predefined entities and character references. It refuses everything else:
    text that is not valid UTF-8, processing instructions, document types, CDATA sections (no writer
    of states produces them), other entities, duplicate attributes, mismatched end tags, content
    after the root, nesting deeper than maxNestingDepth, more elements or attributes than the
    limits below. */
namespace nolt::mivra::stateBlob
{
/** Text longer than this is refused unread. A state is about 1 KB; the limit leaves room for
    a thousand times that while a crafted blob cannot make the reader hold or build much. */
constexpr std::size_t maxTextBytes = 1u << 20;

/** Deepest element nesting read; a state has two levels, the rest is room for later versions. */
constexpr int maxNestingDepth = 8;

/** Most elements a text may hold; a state has thirteen. */
constexpr int maxElements = 4096;

/** Most attributes one element may carry; a state's elements carry one or two. */
constexpr int maxAttributesPerElement = 32;

/** The tag of the root's children that hold the parameters. */
constexpr std::string_view paramTag = "PARAM";

/** The names of a state's own attributes: the root's scale, a PARAM child's id and value. */
constexpr std::string_view scaleAttribute = "uiScaleFactor";
constexpr std::string_view idAttribute = "id";
constexpr std::string_view valueAttribute = "value";

/** Most attributes the root and its PARAM children may carry in all besides the state's own
    (the root's scale, a PARAM child's id and value); a state carries none. The restore makes the
    name of every attribute it keeps a juce::Identifier, which JUCE adds to a pool shared by the
    whole process, sorted, at a cost that grows with the pool; an accepted state's names stay
    there. This bounds what one state can add. Other elements are skipped, so their attributes
    never become names and do not count. A save writes the kept ones back and adds only the
    state's own. */
constexpr int maxUnknownAttributes = 256;

/** Longest name of an element or attribute, in bytes: a state's longest is its root tag, 17, and
    this leaves room for what a later version may name. JUCE compares a new name with others of
    its pool character by character, so the limit also bounds what kept names cost. */
constexpr std::size_t maxNameLength = 64;

/** One attribute: its name and its value with references replaced, both UTF-8. Both view the
    text read, but a value that held references views the StateText it belongs to. */
struct Attribute
{
    std::string_view name;
    std::string_view value;
};

using Attributes = std::vector<Attribute>;

/** What a state text holds: the root's attributes, and the attributes of each PARAM child of
    the root in document order. Other elements, text and comments are checked and skipped. Valid
    while the text read is; it may move but not be copied, as its attributes view it. */
struct StateText
{
    StateText() = default;
    StateText (StateText&&) = default;
    StateText& operator= (StateText&&) = default;
    StateText (const StateText&) = delete;
    StateText& operator= (const StateText&) = delete;

    Attributes root;
    std::vector<Attributes> params;

    /** The values that held references, with them replaced (a deque, so they never move). */
    std::deque<std::string> replacedValues;
};

/** The content of a state text whose root tag equals rootTag ignoring case, or nothing when the
    text breaks any rule of the reader. */
std::optional<StateText> readStateText (std::string_view text, std::string_view rootTag);
} // namespace nolt::mivra::stateBlob
