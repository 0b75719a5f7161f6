#version 330 core
// Sprites: the unit quad placed by mtxModel; its uv (0..1) spans spriteRect.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;

uniform mat4 mtxModel;
uniform mat4 mtxView;
uniform mat4 mtxProj;

out vec2 quadUv;

void main()
{
    quadUv = aTexCoord;
    gl_Position = mtxProj * mtxView * mtxModel * vec4(aPosition, 1.0);
}
