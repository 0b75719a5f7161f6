#version 330 core
// Debug lines are given in world units.
layout(location = 0) in vec3 aPosition;

uniform mat4 mtxView;
uniform mat4 mtxProj;

void main()
{
    gl_Position = mtxProj * mtxView * vec4(aPosition, 1.0);
}
