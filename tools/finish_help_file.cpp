// Writes the help file that goes beside the program from the one the help compiler made. The compiler
// names the topic of each context number in the context map by the full path it read the page from on
// the build machine; the finished file names it as the page stands inside the file ("licence.htm").
// Every object is stored uncompressed, so that no copy of the old map survives in a compressed stream.
//
// finish_help_file <compiled.chm> <finished.chm>

#include <chm_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Object {
    std::string path;
    Bytes data;
};

constexpr std::size_t ItsfLength = 0x60;
constexpr std::size_t HeaderSection0Length = 0x18;
constexpr std::size_t ItspLength = 0x54;
constexpr std::size_t PmglHeaderLength = 0x14;
const std::string compressedStorage = "::DataSpace/Storage/MSCompressed/";
const std::string nameList = "::DataSpace/NameList";

std::uint32_t readU32(const Bytes& b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("truncated help file");
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

void writeU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void writeU64(Bytes& b, std::size_t at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void appendU16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// The directory's variable-length numbers: seven bits a byte, most significant first.
void appendEncInt(Bytes& b, std::uint64_t v)
{
    unsigned char groups[10];
    int n = 0;
    do {
        groups[n++] = static_cast<unsigned char>(v & 0x7f);
        v >>= 7;
    } while (v != 0);
    while (n-- > 0)
        b.push_back(static_cast<unsigned char>(groups[n] | (n > 0 ? 0x80 : 0)));
}

Bytes readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int collect(chmFile* file, chmUnitInfo* info, void* context)
{
    auto& objects = *static_cast<std::vector<Object>*>(context);
    Object object{info->path, Bytes(static_cast<std::size_t>(info->length))};
    if (info->length > 0 &&
        chm_retrieve_object(file, info, object.data.data(), 0, info->length) != static_cast<LONGINT64>(info->length))
        throw std::runtime_error("cannot read " + object.path);
    objects.push_back(std::move(object));
    return CHM_ENUMERATOR_CONTINUE;
}

std::vector<Object> readObjects(const char* path)
{
    chmFile* file = chm_open(path);
    if (!file)
        throw std::runtime_error(std::string("not a compiled help file: ") + path);
    std::vector<Object> objects;
    const int done = chm_enumerate(file, CHM_ENUMERATE_ALL, collect, &objects);
    chm_close(file);
    if (!done)
        throw std::runtime_error(std::string("cannot list ") + path);
    return objects;
}

Object* find(std::vector<Object>& objects, const std::string& path)
{
    for (Object& o : objects)
        if (o.path == path)
            return &o;
    return nullptr;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each topic of the context map (#IVB: a byte count, then context number and #STRINGS offset pairs)
// that is a full path ending in a page of the file becomes that page's name, written over the old text
// and padded with zero bytes, so that every other offset into #STRINGS stays right.
void nameContextTopicsInside(std::vector<Object>& objects)
{
    Object* ivb = find(objects, "/#IVB");
    Object* strings = find(objects, "/#STRINGS");
    if (!ivb || !strings || ivb->data.size() < 4)
        return;
    const std::size_t end = std::min<std::size_t>(ivb->data.size(), 4 + readU32(ivb->data, 0));
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        const std::size_t offset = readU32(ivb->data, at + 4);
        Bytes& s = strings->data;
        if (offset >= s.size())
            continue;
        const std::size_t stop = std::find(s.begin() + offset, s.end(), 0) - s.begin();
        const std::string topic(s.begin() + offset, s.begin() + stop);
        std::string page;
        for (const Object& o : objects)
            if (o.path.size() > 1 && o.path[0] == '/' && endsWith(topic, o.path) && o.path.size() > page.size() + 1)
                page = o.path.substr(1);
        if (page.empty() || page == topic)
            continue;
        std::fill(s.begin() + offset, s.begin() + stop, 0);
        std::memcpy(s.data() + offset, page.data(), page.size());
    }
}

// One storage section, the uncompressed one: a word count, the name count, then each name as its
// length, UTF-16 characters and a closing zero.
Bytes uncompressedNameList()
{
    const std::string name = "Uncompressed";
    Bytes list;
    appendU16(list, static_cast<std::uint16_t>(2 + 1 + name.size() + 1));
    appendU16(list, 1);
    appendU16(list, static_cast<std::uint16_t>(name.size()));
    for (char c : name)
        appendU16(list, static_cast<unsigned char>(c));
    appendU16(list, 0);
    return list;
}

Bytes finishedFile(const Bytes& compiled, std::vector<Object> objects)
{
    const std::size_t dirOffset = readU32(compiled, 0x48);
    if (compiled.size() < dirOffset + ItspLength || std::memcmp(compiled.data(), "ITSF", 4) != 0 ||
        std::memcmp(compiled.data() + dirOffset, "ITSP", 4) != 0)
        throw std::runtime_error("unexpected help file header");
    const std::uint32_t chunkSize = readU32(compiled, dirOffset + 0x10);
    const std::uint32_t density = readU32(compiled, dirOffset + 0x14);

    nameContextTopicsInside(objects);
    std::vector<Object> kept;
    for (Object& o : objects) {
        if (o.path.rfind(compressedStorage, 0) == 0)
            continue;
        if (o.path == nameList)
            o.data = uncompressedNameList();
        kept.push_back(std::move(o));
    }

    // The content, and one listing chunk of the directory in the compiler's order.
    Bytes content;
    Bytes entries;
    std::vector<std::size_t> entryStarts;
    for (const Object& o : kept) {
        entryStarts.push_back(entries.size());
        appendEncInt(entries, o.path.size());
        entries.insert(entries.end(), o.path.begin(), o.path.end());
        appendEncInt(entries, 0);
        appendEncInt(entries, o.data.empty() ? 0 : content.size());
        appendEncInt(entries, o.data.size());
        content.insert(content.end(), o.data.begin(), o.data.end());
    }
    const std::size_t every = 1 + (std::size_t(1) << density);
    const std::size_t quickRefs = entryStarts.size() / every;
    if (PmglHeaderLength + entries.size() + 2 * (quickRefs + 1) > chunkSize)
        throw std::runtime_error("the help file's directory outgrew one chunk");
    Bytes chunk(chunkSize, 0);
    std::memcpy(chunk.data(), "PMGL", 4);
    writeU32(chunk, 4, static_cast<std::uint32_t>(chunkSize - PmglHeaderLength - entries.size()));
    writeU32(chunk, 12, 0xffffffff);
    writeU32(chunk, 16, 0xffffffff);
    std::memcpy(chunk.data() + PmglHeaderLength, entries.data(), entries.size());
    chunk[chunkSize - 2] = static_cast<unsigned char>(entryStarts.size());
    chunk[chunkSize - 1] = static_cast<unsigned char>(entryStarts.size() >> 8);
    for (std::size_t k = 1; k <= quickRefs; ++k) {
        const std::size_t start = entryStarts[k * every];
        chunk[chunkSize - 2 - 2 * k] = static_cast<unsigned char>(start);
        chunk[chunkSize - 1 - 2 * k] = static_cast<unsigned char>(start >> 8);
    }

    Bytes out(compiled.begin(), compiled.begin() + ItsfLength + HeaderSection0Length);
    Bytes itsp(compiled.begin() + dirOffset, compiled.begin() + dirOffset + ItspLength);
    writeU32(itsp, 0x18, 1);          // depth: listing chunks only
    writeU32(itsp, 0x1c, 0xffffffff); // no index chunk
    writeU32(itsp, 0x20, 0);          // first listing chunk
    writeU32(itsp, 0x24, 0);          // last listing chunk
    writeU32(itsp, 0x2c, 1);          // chunks
    const std::size_t directoryOffset = ItsfLength + HeaderSection0Length;
    const std::size_t directoryLength = ItspLength + chunkSize;
    const std::size_t contentOffset = directoryOffset + directoryLength;
    writeU64(out, 0x38, ItsfLength);
    writeU64(out, 0x40, HeaderSection0Length);
    writeU64(out, 0x48, directoryOffset);
    writeU64(out, 0x50, directoryLength);
    writeU64(out, 0x58, contentOffset);
    writeU64(out, ItsfLength + 8, contentOffset + content.size());
    out.insert(out.end(), itsp.begin(), itsp.end());
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: finish_help_file <compiled.chm> <finished.chm>\n";
        return 2;
    }
    try {
        const Bytes finished = finishedFile(readFile(argv[1]), readObjects(argv[1]));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(finished.data()), static_cast<std::streamsize>(finished.size()));
        out.flush();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "finish_help_file: " << e.what() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
