/*
 * Decides from its chunk headers alone whether a file can go to the soundfont loader. Check opens
 * it through OpenFile, which keeps the descriptor and the open's errno and reads exact byte
 * ranges. It then checks the RIFF header against the file's size, walks the information, sample
 * and preset lists in that order, and inside the preset list walks its nine record chunks. The
 * first problem found returns its Verdict, and the reason is written through the verdict, damaged
 * and unreadable helpers.
 */
#include "SoundfontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// RIFF sizes are stored low byte first: the bytes 0x10, 0, 0, 0 give 16.
uint32_t LittleEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        // Non-blocking: a named pipe at the path must not hold up the check.
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), error_(errno) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    // Exactly `size` bytes from `offset`: 0, or the error (the file having
    // shrunk since it was measured is an input/output error).
    int Read(long long offset, unsigned char* into, size_t size) const {
        size_t done = 0;
        while (done < size) {
            const auto from = static_cast<off_t>(offset + static_cast<long long>(done));
            // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
            // An interrupted call is retried, and a 0 before all the bytes have come means the
            // file ended early.
            const ssize_t n = ::pread(fd_, into + done, size - done, from);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) return EIO;
            done += static_cast<size_t>(n);
        }
        return 0;
    }

private:
    int fd_;
    int error_;
};

std::string ErrorText(int error) {
    std::string text = std::strerror(error);
    // The first letter is lowered to fit after "cannot be read: ", so "Permission denied" becomes
    // "permission denied".
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string At(long long offset) { return " at byte " + std::to_string(offset); }

}  // namespace

SoundfontFile::Verdict SoundfontFile::Check(const std::string& path, std::string* reason) {
    reason->clear();
    auto verdict = [reason](Verdict v, std::string text) {
        *reason = std::move(text);
        return v;
    };
    auto damaged = [&](const std::string& what) { return verdict(Verdict::Damaged, "damaged: " + what); };
    auto unreadable = [&](int error) { return verdict(Verdict::Unreadable, "cannot be read: " + ErrorText(error)); };

    const OpenFile file(path);
    if (file.fd() < 0) {
        // ENOTDIR covers a path that runs through a regular file as if it were a folder: that is
        // reported as not found too.
        if (file.error() == ENOENT || file.error() == ENOTDIR) return verdict(Verdict::Missing, "not found");
        return unreadable(file.error());
    }
    struct stat st {};
    if (fstat(file.fd(), &st) != 0) return unreadable(errno);
    if (S_ISDIR(st.st_mode)) return verdict(Verdict::Unreadable, "cannot be read: it is a folder");
    if (!S_ISREG(st.st_mode)) return verdict(Verdict::Unreadable, "cannot be read: not a regular file");
    const long long size = st.st_size;

    // "RIFF", the size of what follows, "sfbk".
    unsigned char head[12];
    // Fewer than 12 bytes cannot hold the header, so such a file counts as another kind, not a
    // damaged soundfont.
    if (size < static_cast<long long>(sizeof head)) return verdict(Verdict::NotSoundfont, "not a soundfont");
    if (const int error = file.Read(0, head, sizeof head)) return unreadable(error);
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0)
        return verdict(Verdict::NotSoundfont, "not a soundfont");
    // The RIFF size leaves out the 8 bytes of "RIFF" and the size field itself: a declared 1000
    // means the file must be exactly 1008 bytes, and both a shorter and a longer file are
    // reported.
    const long long end = 8 + static_cast<long long>(LittleEndian32(head + 4));
    if (size < end)
        return damaged("cut short: it ends" + At(size) + ", its header gives " + std::to_string(end) + " bytes");
    if (size > end)
        return damaged(std::to_string(size - end) + " bytes follow the end its header gives," + At(end));

    // Its three lists in order, each within the file; the preset list's
    // chunks in order, each a whole number of records.
    struct List {
        const char* type;
        const char* name;
    };
    struct Records {
        const char* id;
        uint32_t size;
    };
    static const List lists[] = {{"INFO", "information"}, {"sdta", "sample"}, {"pdta", "preset"}};
    // Each chunk's size must be a whole number of its records: a 76-byte 'phdr' passes as two
    // records of 38, and 77 bytes fails.
    static const Records presetChunks[] = {{"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
                                           {"ibag", 4},  {"imod", 10}, {"igen", 4}, {"shdr", 46}};
    // The lists begin right after the 12-byte RIFF header. Each list header is 12 bytes: "LIST",
    // its size, and its type.
    long long at = 12;
    for (const List& list : lists) {
        unsigned char chunk[12];
        if (at + 12 > end) return damaged(std::string("its ") + list.name + " list is missing," + At(at));
        if (const int error = file.Read(at, chunk, sizeof chunk)) return unreadable(error);
        if (std::memcmp(chunk, "LIST", 4) != 0 || std::memcmp(chunk + 8, list.type, 4) != 0)
            return damaged(std::string("no ") + list.name + " list where it should begin," + At(at));
        // A list's size counts its type and contents but not "LIST" or the size field, so 8 is
        // added back.
        const long long listEnd = at + 8 + static_cast<long long>(LittleEndian32(chunk + 4));
        if (listEnd > end)
            return damaged(std::string("its ") + list.name + " list" + At(at) + " runs past the end of the file");
        if (std::strcmp(list.type, "pdta") == 0) {
            // The preset chunks start after the list's 12-byte header, and each chunk header is 8
            // bytes: its id, then its size.
            long long sub = at + 12;
            for (const Records& records : presetChunks) {
                const std::string id = std::string("'") + records.id + "'";
                if (sub + 8 > listEnd) return damaged("its preset list lacks its " + id + " chunk," + At(sub));
                if (const int error = file.Read(sub, chunk, 8)) return unreadable(error);
                if (std::memcmp(chunk, records.id, 4) != 0)
                    return damaged("no " + id + " chunk where it should begin," + At(sub));
                const uint32_t bytes = LittleEndian32(chunk + 4);
                if (bytes % records.size != 0)
                    return damaged("its " + id + " chunk" + At(sub) + " holds " + std::to_string(bytes) +
                                   " bytes, not whole records of " + std::to_string(records.size));
                if (sub + 8 + bytes > listEnd)
                    return damaged("its " + id + " chunk" + At(sub) + " runs past the end of its list");
                // The next chunk starts right after this one's data; nothing is added for padding.
                sub += 8 + static_cast<long long>(bytes);
            }
        }
        // The next list must begin exactly where this one ends.
        at = listEnd;
    }
    // The three lists were found in order within the file, and every preset chunk was whole and in
    // its place.
    return Verdict::Whole;
}
