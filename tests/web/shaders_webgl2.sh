#!/usr/bin/env bash
# Compiles every shader of the renderer and the UI in WebGL2 (headless Chromium on SwiftShader)
# with the header the program puts first for an OpenGL ES context; and, so that the check is
# known to bite, shows that the same sources under the desktop's "#version 330 core" are refused.
# Skips (77) where chromium is missing; scripts/setup-web installs it.
#   shaders_webgl2.sh SOURCE_ROOT WORK_DIR
set -euo pipefail
src="$1"
work="$2"
browser="${SNIPFALL_CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$browser" ]; then
  echo "shaders_webgl2: chromium is missing (scripts/setup-web installs it); skipped"
  exit 77
fi
mkdir -p "$work"
python3 - "$src" "$work/shaders.html" <<'PY'
import json, re, sys
src, out = sys.argv[1], sys.argv[2]
shaders = {}
for path in ["engine/render/Shaders.cpp", "engine/ui/UiRenderer.cpp"]:
    text = open(f"{src}/{path}").read()
    for m in re.finditer(r'const char\* const (\w+) = R"\((.*?)\)";', text, re.S):
        shaders[m.group(1)] = m.group(2)
program = open(f"{src}/engine/render/GlProgram.cpp").read()
es = re.search(r'return "(#version 300 es[^"]*)";', program).group(1).encode().decode("unicode_escape")
core = re.search(r'return "(#version 330 core[^"]*)";', program).group(1).encode().decode("unicode_escape")
page = """<!doctype html><html><body><pre id="out"></pre><script>
const shaders = %s, headers = {es: %s, core: %s};
const gl = document.createElement("canvas").getContext("webgl2");
const lines = [];
if (!gl) { lines.push("no webgl2"); }
else for (const [dialect, header] of Object.entries(headers))
  for (const [name, body] of Object.entries(shaders)) {
    const s = gl.createShader(/Vertex$/.test(name) ? gl.VERTEX_SHADER : gl.FRAGMENT_SHADER);
    gl.shaderSource(s, header + body);
    gl.compileShader(s);
    const ok = gl.getShaderParameter(s, gl.COMPILE_STATUS);
    lines.push(dialect + " " + name + " " + (ok ? "ok" : "refused " + gl.getShaderInfoLog(s).split("\\n")[0]));
  }
document.getElementById("out").textContent = lines.join("\\n");
</script></body></html>""" % (json.dumps(shaders), json.dumps(es), json.dumps(core))
open(out, "w").write(page)
print(len(shaders), "shaders")
PY
flags=(--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader
  --disable-background-networking --disable-component-update --disable-sync --no-first-run
  --user-data-dir="$work/profile")
if [ "$(id -u)" -eq 0 ]; then
  flags+=(--no-sandbox)  # Chromium refuses to start as root with its sandbox on
fi
timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$work/shaders.html" 2>/dev/null |
  sed -n '/<pre id="out">/,/<\/pre>/p' | sed 's/<[^>]*>//g' | grep -v '^$' >"$work/result.txt" || true
cat "$work/result.txt"
es_ok=$(grep -c '^es .* ok$' "$work/result.txt" || true)
es_all=$(grep -c '^es ' "$work/result.txt" || true)
core_refused=$(grep -c '^core .* refused' "$work/result.txt" || true)
echo "GLSL ES: $es_ok of $es_all compile; desktop dialect refused: $core_refused"
[ "$es_all" -ge 8 ] && [ "$es_ok" -eq "$es_all" ] && [ "$core_refused" -eq "$es_all" ]
