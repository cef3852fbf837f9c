/*
 * Parses AC3D model text into flat ModelObjects and groups their surfaces into primitive batches.
 * parseAc3d drives one TokenStream over the text, and readObjectBody reads each OBJECT, filling
 * vertices through readVertices and surfaces through readSurface. One ModelSize is shared across
 * all objects. It counts vertices and surfaces against the caps and stops the stream once a cap is
 * passed. Each vertex normal starts at zero, collects the unit normal of every surface that uses
 * the vertex, and is normalised when the object's body ends. batchSurfaces then walks the surfaces
 * in order and opens a new batch whenever the surface size changes or the open one is larger than
 * a quad.
 */
#include "engine/gfx/ac3d.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/base/file_read.h"
#include "engine/base/math_util.h"

namespace {

// Whitespace-separated tokens. A malformed number ends the stream for good, the way a
// failed stream extraction does, so a damaged file simply ends early.
class TokenStream {
public:
    // Only a reference is kept: the string must outlive the stream and every token view taken from
    // it.
    explicit TokenStream(const std::string& text) : text(text) {}

    // Reaching the end with no token marks the stream failed, so every later call also returns
    // false.
    bool next(std::string_view& token) {
        if (failed) return false;
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        if (pos >= text.size()) {
            failed = true;
            return false;
        }
        size_t start = pos;
        while (pos < text.size() && !isSpace(text[pos])) ++pos;
        token = std::string_view(text).substr(start, pos - start);
        return true;
    }

    // Stops at the first missing token, so skipping past the end ends the stream.
    bool skip(int count) {
        std::string_view t;
        for (int i = 0; i < count; ++i)
            if (!next(t)) return false;
        return true;
    }

    bool readFloat(float& value) { return readNumber(value, false); }
    bool readInt(int64_t& value) { return readNumber(value, true); }

    bool ended() const { return failed; }
    // ModelSize calls this to end all further reading once a cap is passed.
    void stop() { failed = true; }

private:
    // A number in the forms a stream reads: one optional sign (+ included), then digits,
    // and for a float an optional point (".5" and "1." both count) and exponent ("1E+0").
    // Hexadecimal, "inf" and "nan" are not numbers here.
    template <typename T>
    bool readNumber(T& value, bool integer) {
        std::string_view t;
        if (!next(t)) return false;
        // The syntax check comes first so that forms from_chars would accept, such as inf and nan,
        // are refused.
        if (!numberSyntax(t, integer)) return fail();
        if (t[0] == '+') t.remove_prefix(1);  // from_chars takes no plus sign
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // A value out of range for T also fails the stream, e.g. a twenty-digit integer read into
        // int64_t.
        if (ec != std::errc() || end != t.data() + t.size()) return fail();
        return true;
    }

    // e.g. "-1.5e3" passes: a sign, mantissa digits 1 and 5, and exponent digit 3 bring i to the
    // end; "." has no mantissa digits and "1e" no exponent digits, so both fail.
    static bool numberSyntax(std::string_view t, bool integer) {
        size_t i = 0;
        auto digits = [&] {
            const size_t start = i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
            return i - start;
        };
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t mantissa = digits();
        if (!integer && i < t.size() && t[i] == '.') {
            ++i;
            mantissa += digits();
        }
        // The mantissa count covers digits on both sides of the point, so ".5" and "1." pass.
        if (mantissa == 0) return false;
        if (!integer && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (digits() == 0) return false;
        }
        // Trailing characters, as in "1x", leave i short of the end.
        return i == t.size();
    }

    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    bool fail() {
        failed = true;
        return false;
    }
    const std::string& text;
    size_t pos = 0;
    bool failed = false;
};

// What one model has read so far, against the caps.
struct ModelSize {
    // One instance serves the whole parse, so the caps apply to the model as a whole, not to each
    // object.
    size_t vertices = 0, surfaces = 0;
    bool over = false;
    // Counts one more of a kind; past its cap the model is refused and reading stops.
    bool add(size_t& count, size_t cap, TokenStream& in) {
        // e.g. with a cap of 16384, the 16385th vertex sets over and ends the stream; parseAc3d
        // then discards every object.
        if (++count <= cap) return true;
        over = true;
        in.stop();
        return false;
    }
};

// Each vertex gets a zero normal slot, so normals stays as long as vertices and readSurface can
// add into it by index.
void readVertices(TokenStream& in, ModelObject& object, ModelSize& size) {
    int64_t count = 0;
    if (!in.readInt(count)) return;
    // The count is not trusted for allocation: each vertex is appended as it is read.
    for (int64_t i = 0; i < count; ++i) {
        Vec3 v;
        // A short vertex keeps the ones read before it; the failed read has already ended the
        // stream.
        if (!in.readFloat(v.x) || !in.readFloat(v.y) || !in.readFloat(v.z)) return;
        if (!size.add(size.vertices, kMaxAc3dVertices, in)) return;
        object.vertices.push_back(v);
        object.normals.push_back({0, 0, 0});
    }
}

// Expects the SURF keyword, flags, an optional mat with its value, then refs, a count and that
// many (index, u, v) triples; the texture coordinates are read and dropped.
void readSurface(TokenStream& in, ModelObject& object, ModelSize& size) {
    std::string_view token;
    if (!in.skip(2) || !in.next(token)) return;  // SURF keyword and flags
    if (token == "mat") {
        if (!in.skip(1) || !in.next(token)) return;
    }
    // Any other token ends this surface with nothing recorded; the next call resumes at the tokens
    // that follow.
    if (token != "refs") return;
    int64_t count = 0;
    if (!in.readInt(count)) return;
    std::vector<int32_t> refs;
    bool valid = true;
    const int64_t vertexCount = static_cast<int64_t>(object.vertices.size());
    for (int64_t i = 0; i < count; ++i) {
        int64_t index = 0;
        float u = 0, v = 0;
        // After a failed read the references gathered so far still make a surface if there are
        // three of them.
        if (!in.readInt(index) || !in.readFloat(u) || !in.readFloat(v)) break;
        // One index out of range drops the whole surface, but the rest are still read so that the
        // next surface starts at the right token.
        if (index < 0 || index >= vertexCount) valid = false;
        if (valid) refs.push_back(static_cast<int32_t>(index));
    }
    if (!valid || refs.size() < 3) return;
    // Only accepted surfaces count toward the cap.
    if (!size.add(size.surfaces, kMaxAc3dSurfaces, in)) return;
    const Vec3 p = object.vertices[refs[0]], q = object.vertices[refs[1]],
               r = object.vertices[refs[2]];
    // The face normal comes from the first three vertices, e.g. p=(0,0,0), q=(1,0,0), r=(0,1,0)
    // gives (0,0,1).
    const Vec3 n = normalize3(cross(q - p, r - p));
    // A vertex listed twice in one surface has the normal added twice.
    for (int32_t index : refs) object.normals[index] = object.normals[index] + n;
    object.surfaces.push_back(std::move(refs));
}

void normaliseNormals(ModelObject& object) {
    for (Vec3& n : object.normals) n = normalize3(n);
}

// Keywords it does not use are skipped with their argument tokens, and unknown tokens one at a
// time. Stopping after kids lets parseAc3d's loop read the child OBJECTs as further flat objects.
void readObjectBody(TokenStream& in, ModelObject& object, ModelSize& size) {
    std::string_view token;
    while (in.next(token)) {
        if (token == "name" || token == "texture" || token == "url") {
            in.skip(1);
        } else if (token == "data" || token == "texrep") {
            in.skip(2);
        } else if (token == "rot") {
            in.skip(9);
        } else if (token == "loc") {
            in.skip(3);
        } else if (token == "numvert") {
            readVertices(in, object, size);
        } else if (token == "numsurf") {
            int64_t count = 0;
            if (!in.readInt(count)) break;
            // Stops early once the stream has ended, such as after a cap is passed, instead of
            // running count times on a dead stream.
            for (int64_t i = 0; i < count && !in.ended(); ++i) readSurface(in, object, size);
        } else if (token == "kids") {
            in.skip(1);
            break;
        }
    }
    // An object cut off before "kids" still gets unit normals.
    normaliseNormals(object);
}

}  // namespace

// A truncated or malformed text still returns true with whatever was read; only the size checks,
// the header or a passed cap give false.
bool parseAc3d(const std::string& text, std::vector<ModelObject>& objects) {
    objects.clear();
    if (text.size() > kMaxAc3dFileBytes) return false;
    TokenStream in(text);
    ModelSize size;
    std::string_view header;
    if (!in.next(header)) return false;
    // Only the version letter is checked; newer format versions are refused.
    if (header.size() < 5 || static_cast<unsigned char>(header[4]) > 'b') return false;
    std::string_view token;
    while (in.next(token)) {
        if (token == "MATERIAL") {
            // Materials are skipped as a fixed number of tokens and never read.
            in.skip(21);
        } else if (token == "OBJECT") {
            in.skip(1);
            // The object is added before its body is read, so an object cut short still appears,
            // possibly empty.
            objects.emplace_back();
            readObjectBody(in, objects.back(), size);
        }
    }
    if (size.over) {
        objects.clear();
        return false;
    }
    return true;
}

bool readAc3dFile(const std::string& path, std::vector<ModelObject>& objects) {
    objects.clear();
    // Reading is capped at the same byte limit that parseAc3d checks.
    const FileRead file = readRegularFile(path, kMaxAc3dFileBytes);
    return file.ok && parseAc3d(file.bytes, objects);
}

// e.g. surface sizes 3,3,4,5,5,3 give Triangles with two surfaces, Quads with one, two Polygons
// with one each, and Triangles with one.
std::vector<PrimitiveBatch> batchSurfaces(const std::vector<ModelObject>& objects) {
    std::vector<PrimitiveBatch> batches;
    size_t openCount = 0;  // index count of the surface that opened the current block
    for (size_t o = 0; o < objects.size(); ++o) {
        const auto& surfaces = objects[o].surfaces;
        for (size_t s = 0; s < surfaces.size(); ++s) {
            const size_t k = surfaces[s].size();
            if (batches.empty() || k != openCount || openCount > 4) {
                PrimitiveKind kind = k == 3   ? PrimitiveKind::Triangles
                                     : k == 4 ? PrimitiveKind::Quads
                                              : PrimitiveKind::Polygon;
                batches.push_back({kind, {}});
                openCount = k;
            }
            // Batches hold index pairs into objects, so the objects must outlive them and stay
            // unchanged.
            batches.back().surfaces.emplace_back(static_cast<int32_t>(o),
                                                 static_cast<int32_t>(s));
        }
    }
    return batches;
}
