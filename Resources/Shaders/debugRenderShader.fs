#version 330 core
uniform vec4 ourColor;

out vec4 fragColor;

void main()
{
    fragColor = ourColor;
}
