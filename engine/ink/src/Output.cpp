// The evaluation stack and the output stream: glue, function-end trimming, line text and
// tags, as the reference's StoryState does them.
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

// True exactly when CleanOutputWhitespace would leave the string unchanged, so the two must change
// together. Starting prev at '\n' makes a leading space fail; an empty string passes.
bool detail::IsCleanWhitespace(std::string_view str) {
    char prev = '\n';
    for (char c : str) {
        if (c == '\t' || (c == ' ' && (prev == ' ' || prev == '\n')) ||
            (c == '\n' && prev == ' ')) {
            return false;
        }
        prev = c;
    }
    return prev != ' ';
}

// Trims both ends of each line and turns inner runs of spaces and tabs into one space: "  a \t b
// \nc " becomes "a b\nc". Since out is cleared first, str must not view out.
void detail::CleanOutputWhitespace(std::string_view str, std::string& out) {
    // Copies runs of text whole: this runs for every line, often several times.
    out.clear();
    out.reserve(str.size());
    const size_t n = str.size();
    size_t i = 0;
    size_t startOfLine = 0;
    while (i < n) {
        size_t j = i;
        while (j < n && str[j] != ' ' && str[j] != '\t' && str[j] != '\n') {
            ++j;
        }
        out.append(str.data() + i, j - i);
        if (j == n) {
            break;
        }
        if (str[j] == '\n') {
            out += '\n';
            startOfLine = j + 1;
            i = j + 1;
            continue;
        }
        size_t whitespaceStart = j;
        while (j < n && (str[j] == ' ' || str[j] == '\t')) {
            ++j;
        }
        if (j == n) {
            break;  // trailing spaces and tabs are dropped
        }
        // A run gives a space only between two words, not before '\n' or at the start of a line.
        // The '\n' itself is left for the next pass of the loop.
        if (str[j] != '\n' && whitespaceStart > 0 && whitespaceStart != startOfLine) {
            out += ' ';
        }
        i = j;
    }
}

void StoryImpl::PushEvaluationStack(Obj o) {
    flow_.evalStack.push_back(std::move(o));
}

Obj StoryImpl::PopEvaluationStack() {
    if (flow_.evalStack.empty()) {
        Fail("Tried to pop from an empty evaluation stack");
        return {};
    }
    Obj top = std::move(flow_.evalStack.back());
    flow_.evalStack.pop_back();
    return top;
}

// The reference points into the stack, so a later push or pop can leave it dangling. The static
// Null gives the empty case something lasting to refer to.
const Obj& StoryImpl::PeekEvaluationStack() {
    static const Obj kNull;
    if (flow_.evalStack.empty()) {
        Fail("Tried to read an empty evaluation stack");
        return kNull;
    }
    return flow_.evalStack.back();
}

// Cuts a string so that newlines at its ends become objects of their own, which the glue and
// function rules can then drop. "  \n\n a \n" goes in as "  ", "\n", " a " and "\n": several
// newlines at one end shrink to one. Newlines between words stay inside the text.
void StoryImpl::PushToOutputStream(const Obj& o) {
    if (o.Is(ObjType::String)) {
        std::string_view str = o.StrView();
        int64_t headFirstNewlineIdx = -1;
        int64_t headLastNewlineIdx = -1;
        for (size_t i = 0; i < str.size(); ++i) {
            char c = str[i];
            if (c == '\n') {
                if (headFirstNewlineIdx == -1) {
                    headFirstNewlineIdx = static_cast<int64_t>(i);
                }
                headLastNewlineIdx = static_cast<int64_t>(i);
            } else if (c != ' ' && c != '\t') {
                break;
            }
        }
        int64_t tailLastNewlineIdx = -1;
        int64_t tailFirstNewlineIdx = -1;
        for (size_t k = str.size(); k-- > 0;) {
            char c = str[k];
            if (c == '\n') {
                if (tailLastNewlineIdx == -1) {
                    tailLastNewlineIdx = static_cast<int64_t>(k);
                }
                tailFirstNewlineIdx = static_cast<int64_t>(k);
            } else if (c != ' ' && c != '\t') {
                break;
            }
        }
        if (headFirstNewlineIdx != -1 || tailLastNewlineIdx != -1) {
            // Split off leading and trailing newlines so each is handled on its own.
            auto len = static_cast<int64_t>(str.size());
            int64_t innerStart = 0;
            int64_t innerEnd = len;
            if (headFirstNewlineIdx != -1) {
                if (headFirstNewlineIdx > 0) {
                    PushToOutputStreamIndividual(Obj::String(str.substr(0, headFirstNewlineIdx)));
                }
                PushToOutputStreamIndividual(Obj::String("\n"));
                innerStart = headLastNewlineIdx + 1;
            }
            if (tailLastNewlineIdx != -1) {
                innerEnd = tailFirstNewlineIdx;
            }
            if (innerEnd > innerStart) {
                PushToOutputStreamIndividual(
                    Obj::String(str.substr(innerStart, innerEnd - innerStart)));
            }
            // In a string of whitespace only, both scans find the same newlines, and this test
            // keeps them from being pushed twice. For "\n" both indexes are 0.
            if (tailLastNewlineIdx != -1 && tailFirstNewlineIdx > headLastNewlineIdx) {
                PushToOutputStreamIndividual(Obj::String("\n"));
                if (tailLastNewlineIdx < len - 1) {
                    PushToOutputStreamIndividual(Obj::String(str.substr(tailLastNewlineIdx + 1)));
                }
            }
            OutputStreamDirty();
            return;
        }
    }
    PushToOutputStreamIndividual(o);
    OutputStreamDirty();
}

// Decides whether one object enters the stream. Glue removes the newlines before it, then stays as
// a marker that swallows later ones until text arrives. A newline is dropped while such glue or a
// function's start is pending, and also when it would open the output or follow another newline.
void StoryImpl::PushToOutputStreamIndividual(const Obj& o) {
    std::vector<Obj>& stream = flow_.outputStream;
    bool includeInOutput = true;
    if (o.Is(ObjType::Glue)) {
        TrimNewlinesFromOutputStream();
    } else if (o.Is(ObjType::String)) {
        int64_t functionTrimIndex = -1;
        const Element& currEl = CurrentElement();
        if (currEl.type == PushPopType::Function) {
            functionTrimIndex = currEl.functionStartInOutputStream;
        }
        int64_t glueTrimIndex = -1;
        for (size_t k = stream.size(); k-- > 0;) {
            const Obj& x = stream[k];
            if (x.Is(ObjType::Glue)) {
                glueTrimIndex = static_cast<int64_t>(k);
                break;
            }
            // A string being evaluated is a boundary: glue before it has no effect inside it. If
            // it opened at or after the function's start, the function's trimming does not apply
            // inside it either.
            if (x.IsCommand(Cmd::BeginString)) {
                if (static_cast<int64_t>(k) >= functionTrimIndex) {
                    functionTrimIndex = -1;
                }
                break;
            }
        }
        int64_t trimIndex;
        if (glueTrimIndex != -1 && functionTrimIndex != -1) {
            trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        } else if (glueTrimIndex != -1) {
            trimIndex = glueTrimIndex;
        } else {
            trimIndex = functionTrimIndex;
        }
        if (trimIndex != -1) {
            if (o.IsNewlineString()) {
                includeInOutput = false;
            } else if (o.IsNonWhitespaceString()) {
                // Real text ends the trimming. Spaces and tabs alone are kept but leave it active,
                // so a newline after them is still dropped.
                if (glueTrimIndex > -1) {
                    RemoveExistingGlue();
                }
                if (functionTrimIndex > -1) {
                    std::vector<Element>& elements = Callstack();
                    // The text also counts as output of the functions that called this one, so
                    // their markers are cleared too, up to the nearest frame of another type.
                    for (size_t k = elements.size(); k-- > 0;) {
                        if (elements[k].type != PushPopType::Function) {
                            break;
                        }
                        elements[k].functionStartInOutputStream = -1;
                    }
                }
            }
        } else if (o.IsNewlineString()) {
            if (OutputStreamEndsInNewline() || !OutputStreamContainsContent()) {
                includeInOutput = false;
            }
        }
    }
    if (includeInOutput && !o.IsNull()) {
        stream.push_back(o);
        OutputStreamDirty();
    }
}

// Walks back over trailing whitespace to its earliest newline, then removes the strings from there
// on; glue and tags among them stay. "a", " ", "\n", " " becomes "a", " ". Stopping at a command
// keeps the trim from reaching past an opened string or tag.
void StoryImpl::TrimNewlinesFromOutputStream() {
    std::vector<Obj>& stream = flow_.outputStream;
    int64_t removeFrom = -1;
    for (size_t k = stream.size(); k-- > 0;) {
        const Obj& x = stream[k];
        if (x.Is(ObjType::Command) || x.IsNonWhitespaceString()) {
            break;
        }
        if (x.IsNewlineString()) {
            removeFrom = static_cast<int64_t>(k);
        }
    }
    if (removeFrom >= 0) {
        StreamChangedFrom(static_cast<size_t>(removeFrom));
        auto first = stream.begin() + removeFrom;
        stream.erase(
            std::remove_if(first, stream.end(), [](const Obj& x) { return x.Is(ObjType::String); }),
            stream.end());
    }
    OutputStreamDirty();
}

// Going from the back means an erase shifts only entries already visited. A command ends the walk,
// so glue before it remains.
void StoryImpl::RemoveExistingGlue() {
    std::vector<Obj>& stream = flow_.outputStream;
    for (size_t k = stream.size(); k-- > 0;) {
        if (stream[k].Is(ObjType::Glue)) {
            StreamChangedFrom(k);
            stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (stream[k].Is(ObjType::Command)) {
            break;
        }
    }
    OutputStreamDirty();
}

// Drops whitespace strings from the end, back to where the function began or to the last real
// text; other objects are stepped over and kept.
void StoryImpl::TrimWhitespaceFromFunctionEnd() {
    std::vector<Obj>& stream = flow_.outputStream;
    int64_t start = CurrentElement().functionStartInOutputStream;
    // PushToOutputStreamIndividual sets -1 once the function has put out text, so the loop's stop
    // at text is the limit then.
    if (start == -1) {
        start = 0;
    }
    for (int64_t k = static_cast<int64_t>(stream.size()) - 1; k >= start; --k) {
        const Obj& x = stream[k];
        if (!x.Is(ObjType::String)) {
            continue;
        }
        if (x.IsNonWhitespaceString()) {
            break;
        }
        StreamChangedFrom(static_cast<size_t>(k));
        stream.erase(stream.begin() + k);
        OutputStreamDirty();
    }
}

// The answer is cached with the stream version it was worked out for, so a change to the stream
// must also move streamVersion_ or an old answer comes back. Spaces and tabs after the newline are
// passed over; a command hides whatever came before it.
bool StoryImpl::OutputStreamEndsInNewline() const {
    if (endsInNewlineVersion_ == streamVersion_) {
        return endsInNewline_;
    }
    endsInNewlineVersion_ = streamVersion_;
    endsInNewline_ = false;
    const std::vector<Obj>& stream = flow_.outputStream;
    for (size_t k = stream.size(); k-- > 0;) {
        const Obj& x = stream[k];
        if (x.Is(ObjType::Command)) {
            break;
        }
        if (x.Is(ObjType::String)) {
            if (x.IsNewlineString()) {
                endsInNewline_ = true;
                break;
            }
            if (x.IsNonWhitespaceString()) {
                break;
            }
        }
    }
    return endsInNewline_;
}

// Even a string of spaces counts, so a newline after it can still be kept.
bool StoryImpl::OutputStreamContainsContent() const {
    for (const Obj& x : flow_.outputStream) {
        if (x.Is(ObjType::String)) {
            return true;
        }
    }
    return false;
}

// A BeginString anywhere in the stream counts, with no pairing against EndString, so the marker
// has to leave the stream when its string is finished.
bool StoryImpl::InStringEvaluation() const {
    if (inStringVersion_ == streamVersion_) {
        return inString_;
    }
    inStringVersion_ = streamVersion_;
    inString_ = false;
    const std::vector<Obj>& stream = flow_.outputStream;
    for (size_t k = stream.size(); k-- > 0;) {
        if (stream[k].IsCommand(Cmd::BeginString)) {
            inString_ = true;
            break;
        }
    }
    return inString_;
}

void StoryImpl::PopFromOutputStream(size_t count) {
    std::vector<Obj>& stream = flow_.outputStream;
    // Asking for more than the stream holds empties it; plain subtraction would wrap to a huge
    // size.
    stream.resize(count > stream.size() ? 0 : stream.size() - count);
    StreamChangedFrom(stream.size());
    OutputStreamDirty();
}

void StoryImpl::ResetOutput() {
    StreamChangedFrom(0);
    flow_.outputStream.clear();
    OutputStreamDirty();
}

// Joins the strings outside BeginTag and EndTag; glue and Tag objects add nothing. inTag is a
// flag, not a depth, so one EndTag closes whatever is open.
void StoryImpl::BuildCurrentText(const std::vector<Obj>& stream, std::string& out) const {
    out.clear();
    bool inTag = false;
    for (const Obj& x : stream) {
        if (!inTag && x.Is(ObjType::String)) {
            out += x.StrView();
        } else if (x.IsCommand(Cmd::BeginTag)) {
            inTag = true;
        } else if (x.IsCommand(Cmd::EndTag)) {
            inTag = false;
        }
    }
    // Most lines need no clean-up; checking is cheaper than copying.
    if (!IsCleanWhitespace(out)) {
        CleanOutputWhitespace(out, scratch_);
        out.swap(scratch_);
    }
}

// Tags come in two forms: whole Tag objects, copied as they are, and strings between BeginTag and
// EndTag, joined and then cleaned. A BeginTag inside an open tag ends the previous one. An empty
// tag is skipped, but one of spaces alone gives an empty entry, since the test comes before the
// cleaning.
void StoryImpl::BuildCurrentTags(const std::vector<Obj>& stream,
                                 std::vector<std::string>& out) const {
    out.clear();
    bool inTag = false;
    std::string sb;
    std::string cleaned;
    auto flush = [&] {
        CleanOutputWhitespace(sb, cleaned);
        out.push_back(cleaned);
        sb.clear();
    };
    for (const Obj& x : stream) {
        if (x.Is(ObjType::Command)) {
            if (x.CommandValue() == Cmd::BeginTag) {
                if (inTag && !sb.empty()) {
                    flush();
                }
                inTag = true;
            } else if (x.CommandValue() == Cmd::EndTag) {
                if (!sb.empty()) {
                    flush();
                }
                inTag = false;
            }
        } else if (inTag) {
            if (x.Is(ObjType::String)) {
                sb += x.StrView();
            }
        } else if (x.Is(ObjType::Tag) && x.Str()->size > 0) {
            out.emplace_back(x.StrView());
        }
    }
    if (!sb.empty()) {
        flush();
    }
}

// Counts what BuildCurrentTags would return without building strings, so both must follow the same
// rules. BeginTag, "a", "b", BeginTag, "c" gives 2: the second BeginTag closes "ab", and the open
// "c" is added at the end.
size_t StoryImpl::CountTags(const std::vector<Obj>& stream) const {
    size_t count = 0;
    bool inTag = false;
    bool pending = false;
    for (const Obj& x : stream) {
        if (x.Is(ObjType::Command)) {
            if (x.CommandValue() == Cmd::BeginTag) {
                if (inTag && pending) {
                    ++count;
                    pending = false;
                }
                inTag = true;
            } else if (x.CommandValue() == Cmd::EndTag) {
                if (pending) {
                    ++count;
                    pending = false;
                }
                inTag = false;
            }
        } else if (inTag) {
            if (x.Is(ObjType::String) && x.Str()->size > 0) {
                pending = true;
            }
        } else if (x.Is(ObjType::Tag) && x.Str()->size > 0) {
            ++count;
        }
    }
    return count + (pending ? 1 : 0);
}

// The reference is to the cached string, whose contents change at the next rebuild.
const std::string& StoryImpl::CurrentText() {
    if (textDirty_) {
        BuildCurrentText(flow_.outputStream, currentText_);
        textDirty_ = false;
    }
    return currentText_;
}

const std::vector<std::string>& StoryImpl::CurrentTags() {
    if (tagsDirty_) {
        BuildCurrentTags(flow_.outputStream, currentTags_);
        tagsDirty_ = false;
    }
    return currentTags_;
}

}  // namespace engine::ink
