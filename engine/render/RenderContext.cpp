/*
 * Turns meshes, outlines and loose triangles into OpenGL 3.3 draw calls, uploading what they use
 * on demand. CurrentDevice keeps one Device, with the linked programs and streaming buffers, for
 * the current platform, and the drawing calls return early without one. Meshes, textures and
 * targets carry a GpuHandle whose serial and version tell whether their GL objects still fit;
 * stale ones are remade at the next bind. BeginTarget has to come before a RenderContext is
 * constructed, because the constructor reads the viewport back from GL. Draw calls set the state
 * they depend on and mostly do not restore it.
 */
#include "engine/render/RenderContext.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Must come before the include: it makes glcorearb.h declare the GL functions themselves and not
// just their pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/core/Log.h"
#include "engine/platform/IPlatform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Tells Forget how to read a handle's three Ids. MESH: vertex array, vertex buffer, index buffer.
// TEXTURE: the texture alone. TARGET: texture, framebuffer and, if it has depth, renderbuffer.
enum HandleKind { MESH = 1, TEXTURE = 2, TARGET = 3 };

// Serial of the newest Device, counted up before use, so the first one gets 1 and 0 can mean a
// handle that owns nothing.
std::uint64_t g_liveSerial = 0;

// Attribute locations 0, 1 and 2 match the layout BindMesh sets up. vUV carries the material's
// scale and offset: with scale (2, 2) and offset (0.5, 0), a UV of (0.25, 0.5) becomes (1, 1).
// vUVRaw stays as in the mesh, for the dirt masks.
const char* const LIT_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uST;
out vec3 vNormal;
out vec2 vUV;
out vec2 vUVRaw;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uST.xy + uST.zw;
    vUVRaw = aUV;
}
)";

// Dirt is mixed into the albedo before lighting, so it is shaded like the surface, while emission
// is added last. Mask values 0.8 and 0.6 with weights 0.5 and 0.5 give d = 0.7, so 70% uDirtColor.
// uLightDir points the way the light travels, hence the minus sign, and has to be of unit length.
const char* const LIT_FS = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec2 vUVRaw;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform sampler2D uMainTex;
uniform int uDirt;
uniform sampler2D uMaskFrom;
uniform sampler2D uMaskTo;
uniform float uDirtFrom;
uniform float uDirtTo;
uniform vec3 uDirtColor;
out vec4 outColor;
void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor;
    if (uDirt == 1) {
        float d = clamp(texture(uMaskFrom, vUVRaw).r * uDirtFrom + texture(uMaskTo, vUVRaw).r * uDirtTo, 0.0, 1.0);
        albedo.rgb = mix(albedo.rgb, uDirtColor, d);
    }
    vec3 c = albedo.rgb;
    if (uLit == 1) {
        float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c = albedo.rgb * (uAmbient + uLightColor * ndl);
    }
    outColor = vec4(c + uEmission, albedo.a);
}
)";

// There is no model matrix: positions come in world space already. The locations follow the
// ColorVertex layout recorded in Device.
const char* const FLAT_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* const FLAT_FS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUV) * vColor; }
)";

// Pushes each vertex out along its normal, turned to screen space, by uWidth (clip units per axis).
const char* const OUTLINE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uWidth;
void main() {
    vec4 clip = uViewProj * uModel * vec4(aPos, 1.0);
    vec4 n = uViewProj * vec4(normalize(uNormalMat * aNormal), 0.0);
    vec2 dir = n.xy;
    float len = length(dir);
    if (len > 1e-6) dir /= len;
    clip.xy += dir * uWidth * clip.w;
    gl_Position = clip;
}
)";

const char* const OUTLINE_FS = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return shader;
}

GLuint Link(const char* vs, const char* fs) {
    const GLuint program = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vs);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("program: ") + log);
    }
    return program;
}

struct LitProgram {
    GLuint Id = 0;
    GLint Model, ViewProj, NormalMat, ST, Color, Emission, LightDir, LightColor, Ambient, Lit, MainTex, Dirt,
        MaskFrom, MaskTo, DirtFrom, DirtTo, DirtColor;
};

// GL state of one context. Remade when the platform changes.
struct Device {
    // Copied into each handle uploaded under this device; a different serial marks GL names from
    // another context.
    std::uint64_t Serial = 0;
    const IPlatform* Platform = nullptr;
    LitProgram Lit;
    GLuint Outline = 0;
    GLint OutlineModel = 0, OutlineViewProj = 0, OutlineNormalMat = 0, OutlineWidth = 0, OutlineColor = 0;
    GLuint Flat = 0;
    GLint FlatViewProj = 0;
    GLint FlatTex = 0;
    GLuint DynVao = 0;
    GLuint DynVbo = 0;
    GLuint DynEbo = 0;
    std::size_t DynVboSize = 0;
    std::size_t DynEboSize = 0;

    // Needs a current GL context. Links the three programs, throwing if one fails, then records
    // the ColorVertex layout in DynVao, so DrawTriangles only has to bind it and send data.
    explicit Device(const IPlatform* platform) : Platform(platform) {
        Serial = ++g_liveSerial;
        Lit.Id = Link(LIT_VS, LIT_FS);
        auto u = [&](const char* name) { return glGetUniformLocation(Lit.Id, name); };
        Lit.Model = u("uModel");
        Lit.ViewProj = u("uViewProj");
        Lit.NormalMat = u("uNormalMat");
        Lit.ST = u("uST");
        Lit.Color = u("uColor");
        Lit.Emission = u("uEmission");
        Lit.LightDir = u("uLightDir");
        Lit.LightColor = u("uLightColor");
        Lit.Ambient = u("uAmbient");
        Lit.Lit = u("uLit");
        Lit.MainTex = u("uMainTex");
        Lit.Dirt = u("uDirt");
        Lit.MaskFrom = u("uMaskFrom");
        Lit.MaskTo = u("uMaskTo");
        Lit.DirtFrom = u("uDirtFrom");
        Lit.DirtTo = u("uDirtTo");
        Lit.DirtColor = u("uDirtColor");
        Outline = Link(OUTLINE_VS, OUTLINE_FS);
        OutlineModel = glGetUniformLocation(Outline, "uModel");
        OutlineViewProj = glGetUniformLocation(Outline, "uViewProj");
        OutlineNormalMat = glGetUniformLocation(Outline, "uNormalMat");
        OutlineWidth = glGetUniformLocation(Outline, "uWidth");
        OutlineColor = glGetUniformLocation(Outline, "uColor");
        Flat = Link(FLAT_VS, FLAT_FS);
        FlatViewProj = glGetUniformLocation(Flat, "uViewProj");
        FlatTex = glGetUniformLocation(Flat, "uTex");

        glGenVertexArrays(1, &DynVao);
        glGenBuffers(1, &DynVbo);
        glGenBuffers(1, &DynEbo);
        glBindVertexArray(DynVao);
        glBindBuffer(GL_ARRAY_BUFFER, DynVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, DynEbo);
        const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ColorVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ColorVertex, UV)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ColorVertex, Tint)));
        glBindVertexArray(0);
    }
};

std::unique_ptr<Device> g_device;

// With `validate`, also checks that the device's context is still the current one: a new context (even
// of a platform at the same address) does not know the device's program.
Device* CurrentDevice(bool validate = false) {
    IPlatform* platform = IPlatform::Current();
    if (platform == nullptr || !platform->DrawsFrame()) {
        return nullptr;
    }
    if (!g_device || g_device->Platform != platform ||
        (validate && glIsProgram(g_device->Lit.Id) == GL_FALSE)) {
        // The old context is gone with its platform: its objects went with it.
        g_device.reset();
        // A failed shader build leaves g_device null: this call logs it and returns null, and the
        // next one tries again.
        try {
            g_device = std::make_unique<Device>(platform);
        } catch (const std::exception& e) {
            Log::Error("Rendering is off: {0}", std::string(e.what()));
            return nullptr;
        }
    }
    return g_device.get();
}

// True while the GL objects belong to this device and were made from the given version of the
// content. A new device or a changed version makes it false, and the callers then drop the objects
// and upload again.
bool Fresh(const detail::GpuHandle& handle, std::uint64_t version, const Device& device) {
    return handle.Serial == device.Serial && handle.Version == version;
}

// Deletes the GL objects only if this device made them. Names from an earlier context may belong
// to other objects in this one, so those are just dropped. Either way the handle ends up empty,
// with serial 0.
void Forget(detail::GpuHandle& handle, const Device& device) {
    if (handle.Serial == device.Serial) {
        if (handle.Kind == MESH) {
            glDeleteVertexArrays(1, &handle.Ids[0]);
            glDeleteBuffers(2, &handle.Ids[1]);
        } else if (handle.Kind == TEXTURE || handle.Kind == TARGET) {
            glDeleteTextures(1, &handle.Ids[0]);
            if (handle.Ids[1] != 0)
                glDeleteFramebuffers(1, &handle.Ids[1]);
            if (handle.Ids[2] != 0)
                glDeleteRenderbuffers(1, &handle.Ids[2]);
        }
    }
    handle.Serial = 0;
    handle.Ids[0] = handle.Ids[1] = handle.Ids[2] = 0;
}

struct MeshVertex {
    float P[3];
    float N[3];
    float T[2];
};

// Uploads if needed; returns the index count.
GLsizei BindMesh(const Mesh& mesh, Device& device) {
    detail::GpuHandle& h = mesh.Gpu();
    if (!Fresh(h, mesh.Version(), device)) {
        Forget(h, device);
        const auto& v = mesh.Vertices();
        std::vector<MeshVertex> data(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Short or missing normal and UV arrays are padded with up and (0, 0), so there is one
            // of each per position.
            const Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3::up;
            const Vector2 t = i < mesh.UV().size() ? mesh.UV()[i] : Vector2::zero;
            data[i] = MeshVertex{{v[i].x, v[i].y, v[i].z}, {n.x, n.y, n.z}, {t.x, t.y}};
        }
        std::vector<std::uint32_t> indices;
        const auto& tri = mesh.Triangles();
        // Takes whole triangles only and skips those naming a vertex that is not there, which
        // would make GL read past the buffer. With 4 vertices, the list 0 1 2 0 1 4 3 keeps just 0
        // 1 2.
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (tri[i] < v.size() && tri[i + 1] < v.size() && tri[i + 2] < v.size()) {
                indices.insert(indices.end(), {tri[i], tri[i + 1], tri[i + 2]});
            }
        }
        glGenVertexArrays(1, &h.Ids[0]);
        glGenBuffers(2, &h.Ids[1]);
        glBindVertexArray(h.Ids[0]);
        glBindBuffer(GL_ARRAY_BUFFER, h.Ids[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.Ids[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, P)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, N)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, T)));
        h.Serial = device.Serial;
        h.Version = mesh.Version();
        h.Kind = MESH;
        h.Count = static_cast<int>(indices.size());
    }
    glBindVertexArray(h.Ids[0]);
    return static_cast<GLsizei>(h.Count);
}

// Acts on the texture bound to the active unit. Only level 0 is uploaded, so the filter must not
// be a mipmap one: GL's default minifying filter would leave the texture incomplete.
void ApplySampling(const Texture& texture) {
    const GLint wrap = texture.WrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = texture.Bilinear() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Gives the target a colour texture and a framebuffer that draws into it, unless it already has
// current ones. New storage has undefined content until it is cleared or drawn to.
void PrepareTarget(const RenderTexture& target, Device& device) {
    detail::GpuHandle& h = target.Gpu();
    if (Fresh(h, target.Version(), device)) {
        return;
    }
    Forget(h, device);
    glGenTextures(1, &h.Ids[0]);
    glBindTexture(GL_TEXTURE_2D, h.Ids[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ApplySampling(target);
    glGenFramebuffers(1, &h.Ids[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, h.Ids[1]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h.Ids[0], 0);
    // The number of depth bits only decides yes or no: 16 gives the same 24-bit depth and 8-bit
    // stencil as 24. DrawOutline marks its shapes in the stencil part.
    if (target.DepthBits() > 0) {
        glGenRenderbuffers(1, &h.Ids[2]);
        glBindRenderbuffer(GL_RENDERBUFFER, h.Ids[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, h.Ids[2]);
    }
    h.Serial = device.Serial;
    h.Version = target.Version();
    h.Kind = TARGET;
}

// Binds the texture (or white) to `unit`.
void BindTexture(const Texture* texture, int unit, Device& device) {
    if (texture == nullptr) {
        texture = Texture2D::WhiteTexture().get();
    }
    // Chosen before any upload, since the uploads bind to whichever unit is active.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        PrepareTarget(*target, device);
        glBindTexture(GL_TEXTURE_2D, target->Gpu().Ids[0]);
        return;
    }
    const auto* picture = dynamic_cast<const Texture2D*>(texture);
    if (picture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    detail::GpuHandle& h = picture->Gpu();
    if (Fresh(h, picture->Version(), device)) {
        glBindTexture(GL_TEXTURE_2D, h.Ids[0]);
        return;
    }
    Forget(h, device);
    glGenTextures(1, &h.Ids[0]);
    glBindTexture(GL_TEXTURE_2D, h.Ids[0]);
    // Has GL read the rows as tightly packed. With its default of 4, an Alpha8 row 5 pixels wide
    // would be taken as 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = picture->Format() == TextureFormat::Alpha8;
    const void* pixels = picture->RawData().empty() ? nullptr : picture->RawData().data();
    if (alpha) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, picture->Width(), picture->Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, pixels);
        // The single stored byte is read back as alpha with white colour: a byte of 128 samples as
        // about (1, 1, 1, 0.5), so vertex and material colours can tint it.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width(), picture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    }
    ApplySampling(*picture);
    h.Serial = device.Serial;
    h.Version = picture->Version();
    h.Kind = TEXTURE;
}

}  // namespace

// Frees the GL objects along with the handle, provided the device that made them is still the live
// one. It calls GL, so it has to run on the thread that holds the context.
detail::GpuHandle::~GpuHandle() {
    if (Serial != 0 && g_device && Serial == g_device->Serial) {
        Forget(*this, *g_device);
    }
}

// The viewport is a snapshot: after another BeginTarget, ClearClip and DrawOutline on this object
// still use the old rectangle.
RenderContext::RenderContext(const Matrix4x4& view, const Matrix4x4& projection)
    : _view(view), _projection(projection), _viewProjection(projection * view) {
    glGetIntegerv(GL_VIEWPORT, _viewport);
}

// Does the full check, asking GL whether the program still exists. The other calls compare just
// the platform pointer, so a new context at the same address goes unnoticed until this runs.
bool RenderContext::Available() {
    return CurrentDevice(true) != nullptr;
}

// A null target means framebuffer 0, the context's own. Coordinates are pixels from the bottom
// left, as GL counts them.
void RenderContext::BeginTarget(const RenderTexture* target, int x, int y, int width, int height) {
    Device* device = CurrentDevice();
    if (device == nullptr)
        return;
    if (target != nullptr) {
        PrepareTarget(*target, *device);
        glBindFramebuffer(GL_FRAMEBUFFER, target->Gpu().Ids[1]);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor, so this keeps Clear inside the given
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void RenderContext::Clear(bool color, bool depth, float r, float g, float b, float a) {
    if (CurrentDevice() == nullptr)
        return;
    GLbitfield mask = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(r, g, b, a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // Transparent meshes, outlines and DrawTriangles leave depth writes off, and glClear obeys
        // that mask: without this line the old depth would stay.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0)
        glClear(mask);
}

void RenderContext::SetClip(int x, int y, int width, int height) {
    if (CurrentDevice() == nullptr)
        return;
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes with an error and would keep the previous clip; turned into 0 they
    // let nothing through.
    glScissor(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void RenderContext::ClearClip() {
    if (CurrentDevice() == nullptr)
        return;
    // Widens the clip to the whole stored viewport and leaves the scissor test on, so drawing and
    // clearing stay inside that rectangle.
    glScissor(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
}

// Uses the lit program whatever the material's shader name; the names only switch uniforms.
// Nothing is sorted here, so transparent meshes should come after the opaque ones.
void RenderContext::DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material) {
    Device* device = CurrentDevice();
    if (device == nullptr || mesh.Triangles().empty())
        return;
    const LitProgram& p = device->Lit;
    glUseProgram(p.Id);
    const bool transparent = material.IsTransparent();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces are clockwise seen from outside (see Mesh.h).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirroring matrix reverses the winding on screen: a scale of (-1, 1, 1) has determinant -1,
    // and without the switch the mesh would show its inside.
    glFrontFace(model.Determinant() < 0.0f ? GL_CCW : GL_CW);
    // Transparent surfaces are tested against depth but do not write it, or they would hide what
    // is drawn behind them later.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent && material.Blend() == BlendMode::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 1 stays 1 (0.5 + 1 * 0.5),
        // where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUniformMatrix4fv(p.Model, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, _viewProjection.m);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: scale
    // (2, 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0), which the fragment shader normalizes.
    // The nine values are the upper 3x3 of a column-major matrix.
    const Matrix4x4 normal = model.Inverse().Transpose();
    const float n3[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                         normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
    glUniformMatrix3fv(p.NormalMat, 1, GL_FALSE, n3);
    const Vector2 scale = material.MainTextureScale();
    const Vector2 offset = material.MainTextureOffset();
    glUniform4f(p.ST, scale.x, scale.y, offset.x, offset.y);
    const Color c = material.GetColor();
    glUniform4f(p.Color, c.r, c.g, c.b, c.a);
    const Color e = material.GetColor("_EmissionColor");
    const float intensity = material.GetFloat("_Intensity");
    glUniform3f(p.Emission, e.r * intensity, e.g * intensity, e.b * intensity);
    const Light* light = Light::Main();
    if (light != nullptr) {
        const Vector3 dir = light->GetTransform().Forward();
        const Color lc = light->GetColor();
        const float li = light->Intensity();
        glUniform3f(p.LightDir, dir.x, dir.y, dir.z);
        glUniform3f(p.LightColor, lc.r * li, lc.g * li, lc.b * li);
    } else {
        glUniform3f(p.LightDir, 0, -1, 0);
        glUniform3f(p.LightColor, 0, 0, 0);
    }
    const Color ambient = RenderSettings::AmbientLight();
    glUniform3f(p.Ambient, ambient.r, ambient.g, ambient.b);
    glUniform1i(p.Lit, material.Shader() == "Unlit" || material.Shader() == "Additive" ? 0 : 1);
    const bool dirt = material.Shader() == "Dirt";
    glUniform1i(p.Dirt, dirt ? 1 : 0);
    glUniform1i(p.MainTex, 0);
    glUniform1i(p.MaskFrom, 1);
    glUniform1i(p.MaskTo, 2);
    BindTexture(material.MainTexture().get(), 0, *device);
    if (dirt) {
        const auto& from = material.GetTexture("_DirtMaskFrom");
        const auto& to = material.GetTexture("_DirtMaskTo");
        BindTexture(from.get(), 1, *device);
        BindTexture(to.get(), 2, *device);
        // A missing mask is bound as white, which would put dirt everywhere, so its weight is set
        // to 0.
        glUniform1f(p.DirtFrom, from ? material.GetFloat("_DirtIntensityFrom") : 0.0f);
        glUniform1f(p.DirtTo, to ? material.GetFloat("_DirtIntensityTo") : 0.0f);
        const Color d = material.GetColor("_DirtColor");
        glUniform3f(p.DirtColor, d.r, d.g, d.b);
        // Back to unit 0, since PrepareTarget binds its texture without choosing a unit and could
        // replace a mask.
        glActiveTexture(GL_TEXTURE0);
    }
    const GLsizei count = BindMesh(mesh, *device);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Goes over the parts twice: first they mark the stencil at their true size, then they are drawn
// widened where it is unmarked. Marking all parts before colouring any gives one outline around
// the group, with no lines where parts overlap.
void RenderContext::DrawOutline(std::span<const MeshPart> parts, const Color& color, float widthPixels,
                                bool throughOccluders) {
    Device* device = CurrentDevice();
    // Written as !(x > 0) so that a NaN width is turned away too. The viewport sizes are divisors
    // below.
    if (device == nullptr || parts.empty() || !(widthPixels > 0.0f) || _viewport[2] <= 0 || _viewport[3] <= 0)
        return;
    glUseProgram(device->Outline);
    glUniformMatrix4fv(device->OutlineViewProj, 1, GL_FALSE, _viewProjection.m);
    glUniform4f(device->OutlineColor, color.r, color.g, color.b, color.a);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // glClear writes the stencil through this mask, so it has to be opened before the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    auto drawAll = [&](float width) {
        // Clip space is 2 units across the viewport, so 4 pixels in 800 become 4 * 2 / 800 = 0.01.
        // The shader multiplies by w to cancel the perspective division, which keeps the width the
        // same at any distance.
        glUniform2f(device->OutlineWidth, width * 2.0f / static_cast<float>(_viewport[2]),
                    width * 2.0f / static_cast<float>(_viewport[3]));
        for (const MeshPart& part : parts) {
            if (part.Shape == nullptr || part.Shape->Triangles().empty())
                continue;
            glUniformMatrix4fv(device->OutlineModel, 1, GL_FALSE, part.Model.m);
            const Matrix4x4 normal = part.Model.Inverse().Transpose();
            const float n3[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                                 normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
            glUniformMatrix3fv(device->OutlineNormalMat, 1, GL_FALSE, n3);
            const GLsizei count = BindMesh(*part.Shape, *device);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        }
    };
    // The silhouettes themselves, whether hidden or not, mark the stencil...
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawAll(0.0f);
    // ... and the grown shapes colour what is left around them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (throughOccluders) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawAll(widthPixels);
    // The other draw calls do not set the stencil test, so left on it would mask them.
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

// Draws blended world-space triangles without writing depth, so with alpha blending their order
// decides what lies on top. Each index must be below vertices.size(), as it is not checked here.
void RenderContext::DrawTriangles(std::span<const ColorVertex> vertices,
                                  std::span<const std::uint32_t> indices, const Texture* texture,
                                  BlendMode blend, bool depthTest) {
    Device* device = CurrentDevice();
    if (device == nullptr || vertices.empty() || indices.empty())
        return;
    glUseProgram(device->Flat);
    glUniformMatrix4fv(device->FlatViewProj, 1, GL_FALSE, _viewProjection.m);
    glUniform1i(device->FlatTex, 0);
    BindTexture(texture, 0, *device);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(device->DynVao);
    glBindBuffer(GL_ARRAY_BUFFER, device->DynVbo);
    const std::size_t vbytes = vertices.size_bytes();
    // Grows to twice the need, so slowly growing batches do not reallocate each time: 3000 bytes
    // allocate 6000, and a later 5000 fits. The buffer does not shrink again.
    if (vbytes > device->DynVboSize) {
        device->DynVboSize = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(device->DynVboSize), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device->DynEbo);
    const std::size_t ibytes = indices.size_bytes();
    if (ibytes > device->DynEboSize) {
        device->DynEboSize = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(device->DynEboSize), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
