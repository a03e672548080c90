/*
 * Draws each camera's view of a frame with OpenGL: background, opaque meshes, see-through meshes,
 * then line bands. UploadLines must run before the frame's cameras, since DrawCamera reads the
 * buffers it fills and may run several times on them. DrawCamera packs the camera's values into a
 * View and hands it down its steps, which share GL state: each sets what it needs and leaves depth
 * writes on and blending off for the next. The render path fixed at construction picks shaders,
 * mesh detail, sorting and culling. WarmUp exercises the same programs beforehand.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Approximates the display curve with a plain power: 0.5 becomes about 0.218. The clamp matters
// because pow of a negative base with a fractional exponent is NaN.
float ToLinear(float c) {
    return std::pow(std::max(c, 0.0f), 2.2f);
}
// Alpha is coverage rather than light, so it passes through unconverted.
Color ToLinear(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a};
}

int LayerOf(const Component& c) {
    return c.GetGameObject().Layer();
}

// On the software path round shapes get half the segments: a CPU rasteriser sets up every
// triangle on the main thread, and the figure's limbs are a few dozen pixels across on screen,
// where 16 sides still read as round.
MeshData Generate(EPrimitiveType type, float capsuleShape, ERenderPath path) {
    const bool coarse = path == ERenderPath::Software;
    const int segments = coarse ? 16 : 32;
    switch (type) {
        case EPrimitiveType::Sphere:
            return MeshData::Sphere(0.5f, segments, coarse ? 8 : 16);
        case EPrimitiveType::Capsule:
            // The second argument is 2 at shape 0 and 3 at shape 0.5, so capsules of different
            // shapes need meshes of their own; MeshFor keys its cache by shape for this reason.
            return MeshData::Capsule(1.0f, 2.0f + 2.0f * capsuleShape, segments, coarse ? 4 : 8);
        case EPrimitiveType::Cylinder:
            return MeshData::Cylinder(0.5f, 2.0f, segments);
        case EPrimitiveType::Plane:
            return MeshData::Plane(1.0f, 1.0f);
        case EPrimitiveType::Quad:
            return MeshData::Quad(1.0f, 1.0f);
        case EPrimitiveType::Cube:
            // Leaves the switch for the box below, which also answers a value outside the
            // enumeration.
            break;
    }
    return MeshData::Box(Vector3::One());
}

// The sign of the upper 3 x 3 part's determinant: negative where a matrix mirrors.
bool Mirrors(const Matrix4x4& m) {
    // Expanded along the first row. A scale of (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives
    // 1 and is only a half turn. A determinant of 0 counts as not mirroring.
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return det < 0.0f;
}

// Closed shapes whose triangles all wind the same way seen from outside; the cylinder's caps
// wind against its side, so it is drawn with both faces.
bool WindsConsistently(EPrimitiveType type) {
    return type == EPrimitiveType::Cube || type == EPrimitiveType::Sphere ||
           type == EPrimitiveType::Capsule;
}

// The pointer is recorded in the bound vertex array together with the array buffer bound at this
// moment, so both must be bound first.
void SetAttribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(LineBatch::Vertex),
                          reinterpret_cast<const void*>(offset));
}

// Undoes what BlendedState leaves on, so the two can alternate, as they do in WarmUp.
void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// See-through meshes and the line bands: tested against the depth of the opaque ones, blended
// over them, hiding nothing.
void BlendedState() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// One camera's values, worked out once in DrawCamera and read by the drawing steps. A warm-up view
// has a null camera, so DrawSky must not use the pointer; DrawMeshes and DrawLines do, for the
// layer test.
struct SceneDrawer::View {
    const Camera* camera = nullptr;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward;
};

// Needs a current GL context. The string WithDefine returns lives only until _meshProgram is
// constructed, so a program must not hold on to that source pointer. On the hardware path
// _unlitProgram stays null and the mesh program draws unlit materials too, told by uLit.
SceneDrawer::SceneDrawer(ERenderPath path)
    : _meshProgram("mesh", shaders::MeshVertex,
                   path == ERenderPath::Software
                       ? shaders::WithDefine(shaders::MeshFragment, "LINEAR_UNIFORMS").c_str()
                       : shaders::MeshFragment),
      _lineProgram("line", shaders::LineVertex, shaders::LineFragment),
      _skyProgram(path == ERenderPath::Software ? "sky grid" : "sky",
                  path == ERenderPath::Software ? shaders::SkyGridVertex : shaders::SkyVertex,
                  path == ERenderPath::Software ? shaders::SkyGridFragment : shaders::SkyFragment),
      _path(path) {
    if (path == ERenderPath::Software) {
        _unlitProgram = std::make_unique<GlProgram>("mesh unlit", shaders::MeshVertex,
                                                    shaders::MeshUnlitFragment);
    }
    // The sky is drawn without vertex attributes, yet a core profile context refuses to draw with
    // no vertex array bound, hence this empty one.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_lineVao);
    // Bound first, because the vertex array records the element buffer binding and the attribute
    // pointers made below.
    glBindVertexArray(_lineVao);
    glGenBuffers(1, &_lineVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _lineVertices);
    glGenBuffers(1, &_lineIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _lineIndices);
    using V = LineBatch::Vertex;
    SetAttribute(0, 3, offsetof(V, position));
    SetAttribute(1, 3, offsetof(V, previous));
    SetAttribute(2, 3, offsetof(V, next));
    SetAttribute(3, 1, offsetof(V, side));
    SetAttribute(4, 1, offsetof(V, width));
    SetAttribute(5, 4, offsetof(V, color));
    SetAttribute(6, 1, offsetof(V, along));
    SetAttribute(7, 1, offsetof(V, rope));
    glBindVertexArray(0);
}

// Renderer declares its drawer after its window, so these calls run while the window still exists.
SceneDrawer::~SceneDrawer() {
    glDeleteBuffers(1, &_lineIndices);
    glDeleteBuffers(1, &_lineVertices);
    glDeleteVertexArrays(1, &_lineVao);
    glDeleteVertexArrays(1, &_emptyVao);
}

void SceneDrawer::UploadLines(const LineBatch& lines) {
    // Old buffer contents may stay, because DrawLines returns on the same test.
    if (lines.Empty()) {
        return;
    }
    // The array buffer binding is not part of the vertex array's state: bind it by name, or
    // the upload lands in whichever mesh buffer was bound last.
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _lineIndices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(lines.Vertices().size() * sizeof(LineBatch::Vertex)),
                 lines.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(lines.Indices().size() * sizeof(std::uint32_t)),
                 lines.Indices().data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void SceneDrawer::DrawCamera(const Camera& camera, const RenderList& list, const LineBatch& lines,
                             const RenderSettings& look, RenderStats& stats) {
    View view;
    view.camera = &camera;
    const Rect r = camera.PixelRect();
    view.x = static_cast<int>(std::lround(r.x));
    view.y = static_cast<int>(std::lround(r.y));
    // A rectangle 0.3 pixels wide rounds to 0 and is raised to 1, so the line shader is never
    // given an empty viewport size.
    view.width = std::max(1, static_cast<int>(std::lround(r.width)));
    view.height = std::max(1, static_cast<int>(std::lround(r.height)));
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * camera.WorldToCameraMatrix();
    view.position = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();

    glViewport(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport but obeys the scissor: without it, a camera covering a corner
    // would clear the whole frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    Clear(camera, view, look);
    SetLights(list, look);
    DrawMeshes(view, list, look, stats);
    DrawLines(view, lines, look, stats);
    glDisable(GL_SCISSOR_TEST);
    ++stats.Cameras;
}

void SceneDrawer::Clear(const Camera& camera, const View& view, const RenderSettings& look) {
    // Clearing depth obeys the depth mask, so with writes off the clears below would leave the old
    // depth in place.
    glDepthMask(GL_TRUE);
    switch (camera.ClearFlags()) {
        case ECameraClearFlags::SolidColor: {
            const Color bg = camera.BackgroundColor();
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ECameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(view, look);
            break;
        // Keeps the colours of the cameras drawn before, so this one draws on top of them. Nothing
        // keeps their depth as well, so their meshes can still hide this camera's.
        case ECameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ECameraClearFlags::Nothing:
            break;
    }
}

void SceneDrawer::DrawSky(const View& view, const RenderSettings& look) {
    // Turning the test off also stops depth writes, so the sky leaves the freshly cleared depth
    // untouched.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _skyProgram.Use();
    _skyProgram.Set("uInverseViewProjection", view.viewProjection.Inverse());
    _skyProgram.SetRgb("uZenith", look.SkyZenith);
    _skyProgram.SetRgb("uHorizon", look.SkyHorizon);
    _skyProgram.SetRgb("uGround", look.SkyGround);
    glBindVertexArray(_emptyVao);
    if (_path == ERenderPath::Software) {
        glUniform2i(_skyProgram.Location("uCells"), shaders::SkyGridColumns, shaders::SkyGridRows);
        // Two triangles a cell, six vertices: a 4 x 3 grid would take 72. The count must agree
        // with uCells.
        glDrawArrays(GL_TRIANGLES, 0, shaders::SkyGridColumns * shaders::SkyGridRows * 6);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
}

void SceneDrawer::SetLights(const RenderList& list, const RenderSettings& look) {
    // Uniform calls go to the program in use, so this comes before all of them. WarmUp also relies
    // on the mesh program still being bound on return.
    _meshProgram.Use();
    Vector3 toward[shaders::MaxLights];
    Vector3 colors[shaders::MaxLights];
    int count = 0;
    for (const Light* light : list.Lights) {
        // The arrays hold MaxLights entries; lights after that in list order are dropped.
        if (count == shaders::MaxLights) {
            break;
        }
        // Converted before scaling, so doubling the intensity doubles the light; the other way
        // round it would grow about 4.6 times.
        const Color c = ToLinear(light->GetColor()) * light->Intensity();
        toward[count] = -light->GetTransform().Forward().Normalized();
        colors[count] = {c.r, c.g, c.b};
        ++count;
    }
    // Tests the list rather than the brightness: a listed light of intensity 0 still keeps the
    // fallback sun away.
    if (list.Lights.empty()) {
        const Color c = ToLinear(look.FallbackLightColor) * look.FallbackLightIntensity;
        toward[0] = -look.FallbackLightDirection.Normalized();
        colors[0] = {c.r, c.g, c.b};
        count = 1;
    }
    _meshProgram.Set("uLightCount", count);
    // Passes the array as a flat run of floats, which needs Vector3 to be exactly three packed
    // floats.
    glUniform3fv(_meshProgram.Location("uLightToward"), count, &toward[0].x);
    glUniform3fv(_meshProgram.Location("uLightColor"), count, &colors[0].x);
    const bool linear = _path == ERenderPath::Software;  // the shader takes them converted
    _meshProgram.SetRgb("uAmbientSky", linear ? ToLinear(look.AmbientSky) : look.AmbientSky);
    _meshProgram.SetRgb("uAmbientGround",
                        linear ? ToLinear(look.AmbientGround) : look.AmbientGround);
    _meshProgram.SetRgb("uRimColor", linear ? ToLinear(look.RimColor) : look.RimColor);
}

void SceneDrawer::DrawMeshes(const View& view, const RenderList& list, const RenderSettings&,
                             RenderStats& stats) {
    // Uniforms belong to a program, not to the context, so each program needs its own copy of the
    // view matrix.
    if (_unlitProgram) {
        _unlitProgram->Use();
        _unlitProgram->Set("uViewProjection", view.viewProjection);
    }
    _meshProgram.Use();
    _meshProgram.Set("uViewProjection", view.viewProjection);
    _meshProgram.Set("uCameraPosition", view.position);
    // The sky and line programs are bound without updating this pointer, so it is set afresh for
    // each camera.
    _currentMeshProgram = &_meshProgram;
    _viewMirrors = Mirrors(view.viewProjection);
    OpaqueState();
    std::vector<std::pair<float, const MeshRenderer*>> seeThrough;
    _opaque.clear();
    for (const MeshRenderer* m : list.Meshes) {
        if (!view.camera->SeesLayer(LayerOf(*m))) {
            continue;
        }
        // Measured along the view direction, not as a straight distance: from the origin looking
        // along z, a mesh at (3, 0, 4) has depth 4, not 5. Only the mesh's position counts, not
        // its size.
        const float depth =
            Vector3::Dot(m->GetTransform().Position() - view.position, view.forward);
        (m->GetMaterial().color.a < 1.0f ? seeThrough : _opaque).emplace_back(depth, m);
    }
    if (_path == ERenderPath::Software) {
        // Nearest first: the depth test then turns away the hidden pixels before they are
        // shaded, which on a CPU is most of what a pixel costs.
        std::stable_sort(_opaque.begin(), _opaque.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // A CPU rasteriser shades a closed mesh's far side too wherever it is drawn before the near
    // side covers it: there the far side is not drawn at all. See-through meshes show theirs.
    _cullFarSides = _path == ERenderPath::Software;
    for (const auto& [depth, m] : _opaque) {
        DrawMesh(*m);
        ++stats.MeshDraws;
    }
    _cullFarSides = false;
    // Culling left on would also remove faces of the see-through meshes, the line bands and
    // whatever is drawn next.
    SetCulling(0);
    if (seeThrough.empty()) {
        return;
    }
    // Far to near, so that nearer glass blends over farther glass.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    BlendedState();
    for (const auto& [depth, m] : seeThrough) {
        DrawMesh(*m);
        ++stats.MeshDraws;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneDrawer::DrawMesh(const MeshRenderer& renderer) {
    const Matrix4x4 model = renderer.ShapeMatrix();
    const Matrix4x4 inverse = model.Inverse();
    // An invertible model matrix has 1 here in its inverse, so 0 serves as the sign that no
    // inverse exists.
    if (inverse(3, 3) == 0.0f) {
        return;  // scaled to nothing: there is nothing to see
    }
    const Material& mat = renderer.GetMaterial();
    if (_cullFarSides) {
        // The meshes wind clockwise seen from outside; a mirroring transform or view turns that.
        const bool turned = Mirrors(model) != _viewMirrors;
        // Two mirrorings cancel out, hence the comparison above. GL by default takes
        // counterclockwise triangles as front faces, so unturned near sides count as back faces
        // and culling GL_FRONT removes the far ones. Shapes without consistent winding are drawn
        // with both faces.
        SetCulling(WindsConsistently(renderer.Mesh()) ? (turned ? GL_BACK : GL_FRONT) : 0);
    }
    if (_unlitProgram && !mat.lit) {
        UseMeshProgram(*_unlitProgram);
        _unlitProgram->Set("uModel", model);
        _unlitProgram->Set("uColor", mat.color);
        _unlitProgram->SetRgb("uEmission", mat.emission);
        MeshFor(renderer).Draw();
        return;
    }
    UseMeshProgram(_meshProgram);
    _meshProgram.Set("uModel", model);
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2,
    // -1, 0).
    _meshProgram.Set3x3("uNormalMatrix", inverse.Transposed());
    _meshProgram.Set("uColor", mat.color);
    _meshProgram.SetRgb("uEmission", mat.emission);
    _meshProgram.Set("uLit", mat.lit ? 1 : 0);
    _meshProgram.Set("uRim", mat.rim);
    _meshProgram.Set("uSpecular", mat.specular);
    // Converting here costs one conversion a mesh instead of one for every shaded pixel.
    if (_path == ERenderPath::Software) {
        _meshProgram.SetRgb("uAlbedo", ToLinear(mat.color));
        _meshProgram.SetRgb("uEmissionLinear", ToLinear(mat.emission));
    }
    MeshFor(renderer).Draw();
}

// Takes the face to cull, or 0 for none, and skips calls that change nothing. _culledFace mirrors
// the GL's state, so culling must be changed only through here.
void SceneDrawer::SetCulling(GLenum face) {
    if (face == _culledFace) {
        return;
    }
    if (face == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        if (_culledFace == 0) {
            glEnable(GL_CULL_FACE);
        }
        glCullFace(face);
    }
    _culledFace = face;
}

// Skips rebinding for runs of meshes that share a program; correct only while no other program is
// bound between two meshes.
void SceneDrawer::UseMeshProgram(GlProgram& program) {
    if (_currentMeshProgram != &program) {
        program.Use();
        _currentMeshProgram = &program;
    }
}

void SceneDrawer::DrawLines(const View& view, const LineBatch& lines, const RenderSettings& look,
                            RenderStats& stats) {
    if (lines.Empty()) {
        return;
    }
    _lineProgram.Use();
    _lineProgram.Set("uViewProjection", view.viewProjection);
    _lineProgram.Set("uViewportSize", static_cast<float>(view.width),
                     static_cast<float>(view.height));
    // Clip space is 2 units high, hence the half. With a 90 degree vertical field of view element
    // (1, 1) is 1, so a view 960 pixels high gives 480 pixels a unit at depth 1.
    _lineProgram.Set("uPixelsPerUnit",
                     view.projection(1, 1) * static_cast<float>(view.height) * 0.5f);
    _lineProgram.Set("uMinWidthPixels", look.MinLineWidthPixels);
    BlendedState();
    glBindVertexArray(_lineVao);
    // Neighbouring visible ranges are drawn in one call.
    const auto& ranges = lines.Ranges();
    std::size_t i = 0;
    // Merging relies on ranges lying back to back in the index buffer. For ranges of 6, 12 and 6
    // indices, all visible, one call draws 24; with the middle layer hidden, two calls draw 6 from
    // index 0 and 6 from index 18.
    while (i < ranges.size()) {
        if (!view.camera->SeesLayer(ranges[i].layer)) {
            ++i;
            continue;
        }
        const std::uint32_t first = ranges[i].firstIndex;
        std::uint32_t count = 0;
        while (i < ranges.size() && view.camera->SeesLayer(ranges[i].layer)) {
            count += ranges[i].indexCount;
            ++i;
        }
        // With an element buffer bound the last argument is a byte offset: index 18 becomes 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
        ++stats.LineDraws;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

const GlMesh& SceneDrawer::MeshFor(const MeshRenderer& renderer) {
    const bool capsule = renderer.Mesh() == EPrimitiveType::Capsule;
    // Other shapes pass 0, so a stray capsule value cannot give them duplicate cache entries.
    return MeshFor(renderer.Mesh(), capsule ? renderer.CapsuleShape() : 0.0f);
}

const GlMesh& SceneDrawer::MeshFor(EPrimitiveType type, float capsuleShape) {
    // Rounded to steps of 1/1024 so that nearly equal shapes share a mesh: 0.5 and 0.5003 both
    // give 512. The shape asked for first decides the mesh's exact form.
    const std::pair<int, int> key{static_cast<int>(type),
                                  static_cast<int>(std::lround(capsuleShape * 1024.0f))};
    auto& slot = _meshes[key];
    // The lookup inserts a null slot for a new key, filled here once. The mesh sits behind its own
    // pointer, so a returned reference survives later insertions.
    if (!slot) {
        slot = std::make_unique<GlMesh>(Generate(type, capsuleShape, _path));
    }
    return *slot;
}

WarmUpCount SceneDrawer::WarmUp(const RenderSettings& look) {
    // Builds the shapes before play. Only the capsule of shape 0 is covered; others are made at
    // their first draw.
    for (const auto& [name, type] : EnumNames<EPrimitiveType>::Items) {
        MeshFor(type, 0.0f);
    }
    // Ends at 3 programs and 4 draws on the hardware path, 4 and 6 on the software path with its
    // unlit program.
    WarmUpCount count;
    View view;
    glEnable(GL_SCISSOR_TEST);  // as in every camera's view
    glScissor(0, 0, 4, 4);
    DrawSky(view, look);
    ++count.Programs;
    ++count.Draws;

    // The empty list selects the fallback sun, so no scene is needed.
    SetLights(RenderList{}, look);
    const GlMesh& cube = MeshFor(EPrimitiveType::Cube, 0.0f);
    // The bound mesh program, once opaque and once blended.
    const auto drawBothStates = [&] {
        OpaqueState();
        cube.Draw();
        BlendedState();
        cube.Draw();
        ++count.Programs;
        count.Draws += 2;
    };
    drawBothStates();
    if (_unlitProgram) {
        // Bound directly, without _currentMeshProgram, which DrawMeshes resets before relying on
        // it.
        _unlitProgram->Use();
        drawBothStates();
    }

    // One band of zeros: the next frame's upload replaces it before anything draws from it.
    const LineBatch::Vertex vertices[3] = {};
    const std::uint32_t indices[3] = {0, 1, 2};
    // Blending is still set from the last mesh draw, the same state DrawLines uses.
    _lineProgram.Use();
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _lineIndices);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++count.Programs;
    ++count.Draws;

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    return count;
}

}  // namespace engine
