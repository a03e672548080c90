#pragma once
// Draws what one camera sees into the bound frame buffer: its clear (colour, sky or depth only),
// the opaque meshes, the see-through meshes from far to near, then the line and trail bands.
// Owns the GL programs and meshes; needs the renderer's GL context to be current.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/GlApi.h"

#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LineBatch.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderPath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class MeshRenderer;

class SceneDrawer {
public:
    /// On the software path the sky is shaded per grid corner instead of per pixel, opaque
    /// meshes are drawn nearest first so that hidden pixels are not shaded, closed ones without
    /// their far sides, and unlit meshes have a program of their own.
    explicit SceneDrawer(ERenderPath path = ERenderPath::Hardware);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    /// Draws once with every program in every state a frame uses (see Renderer::WarmUp) and
    /// makes the meshes of the primitives, so that the first frame builds none of it.
    WarmUpCount WarmUp(const RenderSettings& look);
    /// Uploads the frame's line and trail bands, shared by every camera.
    void UploadLines(const LineBatch& lines);
    /// Draws the camera's view of the listed objects into the part of the frame it covers.
    void DrawCamera(const Camera& camera, const RenderList& list, const LineBatch& lines,
                    const RenderSettings& look, RenderStats& stats);

private:
    struct View;
    void Clear(const Camera& camera, const View& view, const RenderSettings& look);
    void DrawSky(const View& view, const RenderSettings& look);
    void SetLights(const RenderList& list, const RenderSettings& look);
    void DrawMeshes(const View& view, const RenderList& list, const RenderSettings& look,
                    RenderStats& stats);
    void DrawMesh(const MeshRenderer& renderer);
    void UseMeshProgram(GlProgram& program);
    /// 0: both faces drawn; GL_FRONT or GL_BACK: that one culled.
    void SetCulling(GLenum face);
    void DrawLines(const View& view, const LineBatch& lines, const RenderSettings& look,
                   RenderStats& stats);
    const GlMesh& MeshFor(const MeshRenderer& renderer);
    const GlMesh& MeshFor(EPrimitiveType type, float capsuleShape);

    GlProgram _meshProgram;
    /// Software path only: unlit meshes, without the lit program's branches.
    std::unique_ptr<GlProgram> _unlitProgram;
    GlProgram* _currentMeshProgram = nullptr;
    bool _cullFarSides = false;
    bool _viewMirrors = false;
    GLenum _culledFace = 0;
    GlProgram _lineProgram;
    GlProgram _skyProgram;
    ERenderPath _path;
    GLuint _emptyVao = 0;
    GLuint _lineVao = 0;
    GLuint _lineVertices = 0;
    GLuint _lineIndices = 0;
    std::map<std::pair<int, int>, std::unique_ptr<GlMesh>> _meshes;
    std::vector<std::pair<float, const MeshRenderer*>> _opaque;
};

}  // namespace engine
