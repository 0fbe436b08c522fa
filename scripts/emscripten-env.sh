# Sourced before emcc runs: what Debian's emscripten needs on this kind of machine.
# Its JavaScript tools find their node modules (acorn, terser) only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its Python scripts must run on Debian's Python, not on one that comes first on PATH.
export EMSDK_PYTHON=/usr/bin/python3
